#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;

// One card tile of a rebus page: open, or locked under a lock with its price; buying it opens it for coins.
class LevelTileImage : public engine::Component {
 public:
  int cardNumber = 0;   // 0-based place in the rebus
  int levelNumber = 0;  // index of its rebus in the box
  bool opened = false;
  int lockPrice = 0;
  // The lock's icon and its button (the tile's child "Lock").
  engine::GameObject* lockIcon = nullptr;
  engine::GameObject* lockButton = nullptr;
  // The price display: the coin text and icon, or the free-price text.
  engine::TextMesh* coinText = nullptr;
  engine::GameObject* coinIcon = nullptr;
  engine::GameObject* freePriceText = nullptr;
  // The lock background and its two colours (boxes 1 to 3, box 4 on).
  engine::SpriteRenderer* lockBackground = nullptr;
  // The card's picture.
  engine::SpriteRenderer* picture = nullptr;
  // The level view this tile belongs to.
  LevelToLoad* levelToLoad = nullptr;

  // The lock's button: closes the buy-card tutorial first; buys the card when the coins cover its price.
  void BuyLock();
  // Opens the card: records it bought with the rebus's first card, takes its price, reprices the others.
  void Unlock();
  // Shows the price as the coin text.
  void UpdatePriceText();
  // Shows the free price: price 0, no coin text or icon.
  void SetFreePrice();
  // Colours the lock background (true: boxes 1 to 3, false: box 4 on).
  void SetColor(bool visible);
  // Reprices the still closed cards of the level view's current rebus.
  void UpdateExistingPricesForCardsLeft(LevelToLoad& levelView);
  // Shows or hides the lock.
  void ShowLock(bool locked);

 private:
  engine::Task BuyAfterTutorial();
};

}  // namespace PictavoNewModeUserPlaymode
