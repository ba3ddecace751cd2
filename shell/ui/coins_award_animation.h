#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus::Animations {

// Shows an award as a stream of coin pictures flying on curved paths (quadratic Bézier curves) from the
// place of the award to the coin counter; each landing coin makes the counter pulse and shows the balance
// less what is still in the air, so the counter counts up to the balance. It never changes the balance:
// the caller has stored the coins before the flight (see GrantCoinsWithFlight). Coins are children of this
// component's object. It can also show an amount as "dollars" and flip the counter's picture between a
// coin and a dollar sign.
class CoinsAwardAnimation : public engine::Component {
 public:
  // The coin picture's template (its SpriteRenderer is switched off when only numbers are shown, otherwise
  // set to coinSprite or dollarSprite); unset: a plain coin sprite.
  std::string coinTemplate;
  std::string coinSprite = "coin";
  std::string dollarSprite = "dollar";
  float animateTime = 1.5f;  // the time budget for creating coins
  float oneCoinValue = 1000;
  float oneDollarValue = 0.1f;
  float rotationSpeed = 0.1f;  // the flip's step per frame
  engine::Vec2 leftParabolaRange{0.5f, 2};
  engine::Vec2 rightParabolaRange{-2, -0.5f};
  engine::Vec2 speedRange{0.4f, 1};  // path fractions per second
  float scaleAnimSpeed = 10;
  float scaleMaxSize = 1.1f;
  // Coins start at a uniform random point of this area around the award's place (0: at the place).
  engine::Vec2 spawnAreaSize;
  // A grant flies at most this many coins (GrantCoinsWithFlight).
  int grantCoins = 10;
  // The counter's two pictures and labels for the flip.
  engine::Weak<engine::GameObject> coinImage;
  engine::Weak<engine::TextMesh> coinLabel;
  engine::Weak<engine::GameObject> dollarImage;
  engine::Weak<engine::TextMesh> dollarLabel;

  // One award: `wonAmount` in coins (inCoin) or dollars; `needRotation` flips the counter's picture
  // first; `onEnd` runs when the last coin lands; the destination label shows `resultBalance` less the
  // value still in the air after every landing. Start it with StartTask.
  engine::Task RunAnimation(float wonAmount, bool inCoin, bool needRotation, engine::GameObject* homeRect,
                            engine::TextMesh* homeLabel, engine::GameObject* destinationRect,
                            engine::TextMesh* destinationLabel, std::function<void()> onEnd, bool isJackPot,
                            bool isOnlyNumbers, int resultBalance);
  // Flies a coin award of `amount` (at most grantCoins coins) to a counter that ends at `resultBalance`.
  void Fly(int amount, engine::GameObject* from, engine::GameObject* counter, engine::TextMesh* counterLabel,
           int resultBalance, std::function<void()> onEnd = {});

  // Coins in the air now (all runs).
  int coinsInFlight() const { return inFlight_; }
  // Runs not yet ended.
  int runs() const { return runs_; }
  // Coins made so far (all runs).
  int coinsMade() const { return made_; }

 private:
  struct Run;
  engine::GameObject* MakeCoin(const Run& run);
  engine::Task FlyCoin(std::shared_ptr<Run> run, engine::Weak<engine::GameObject> coin, double value);
  engine::Task Pulse(engine::Weak<engine::GameObject> target);
  engine::Task Flip(bool toCoin);
  void Land(Run& run, double value);

  engine::TaskHandle pulse_;
  int inFlight_ = 0;
  int runs_ = 0;
  int made_ = 0;
};

}  // namespace rebus::Animations
