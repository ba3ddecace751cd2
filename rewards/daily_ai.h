#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class PlayerPrefs;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace rebus {

class AdsAI;
class DailyRewardCoinsPanel;

// The main menu's daily reward: once per server day ("D", the day of the month the time service gave,
// against "DailyD", the day it was last taken) two gift boxes; the chosen one opens and shows 60 or 120
// coins, a rewarded video ("OpenPictavo") may double them, then three coins fly to the coin counter, which
// counts up as they land, and the free wheel spin is renewed. A server day that arrives while the menu
// shows opens the reward then. The coins and the spin are stored when the
// bonus is shown (and the doubling when its video has been watched), so leaving the game during the offer
// or the flight loses nothing; the flight only animates.
class DailyAI : public engine::Component {
 public:
  // The instance (set when the component is created).
  static DailyAI* instace;

  int coins = 0;       // the amount on offer
  bool BCoin = false;  // the large amount was drawn
  int I = 0;           // the chosen box
  int C = 0;           // coin parts landed so far
  bool dailyOpened = false;
  bool coinsMoveIsStart = false;

  // The window "DailyChoise" with the text "DChoiseTxt", the boxes "Box_0" and "Box_1", and "Center".
  engine::Weak<engine::GameObject> dailychoise;
  engine::Weak<engine::SpriteRenderer> dailyChoiseBackground;
  engine::Weak<engine::GameObject> blockingCollider;
  // Each box's pictures and button (named "0" and "1", bound to onOpenDaily).
  std::vector<engine::Weak<engine::GameObject>> box0Sprites;
  std::vector<engine::Weak<engine::GameObject>> box1Sprites;
  engine::Weak<engine::Button> box0BTN;
  engine::Weak<engine::Button> box1BTN;
  // Templates of the cloud effect and of the coin panel (a DailyRewardCoinsPanel with three coins).
  std::string cloudParticle;
  std::string coinsPanel;
  // The coin counter (the coins fly to its position) and its label.
  engine::Weak<engine::GameObject> coinTextTransform;
  engine::Weak<engine::TextMesh> coinsLabel;
  // The mode selector's buttons (those named "Button" and active are disabled while the window opens).
  std::vector<engine::Weak<engine::GameObject>> gameModeButtons;
  // The weekly rebus is running (the large amount is then certain).
  std::function<bool()> isWeeklyActive;
  // Offers the doubling (the scene's DailyChoiseScript when unset).
  std::function<void()> offerDoubling;
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;

  // Raised when the window has closed.
  engine::Event<> OnDailyRewardClosed;

  // A box was tapped; its button's name ("0" or "1") is the box.
  void onOpenDaily(engine::GameObject* item);
  // The doubling video was watched: the coins double and fly 0.5 s later (only while the offer is open).
  void OnRewardReceivedAndButtonsDisabled();
  // The coins fly (no-thanks, or after the doubling); only once per reward.
  void onMoveCoins();
  // Whether the reward is due: a server day is known and differs from the day it was last taken.
  static bool IsDue();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Stage { Hidden, Opening, Choosing, BoxOpening, Bonus, Offer, Flying, Closing };

  void OpenWindow();
  void EnableModeButtons(bool enabled);
  void AfterShake();
  void OpenBonus();
  void OfferStep();
  void PayPart(engine::GameObject* coin);
  void CloseWindow();
  void ShowCounter(int notLanded);
  engine::Task OpenTask();
  engine::Task Later(double seconds, void (DailyAI::*step)());

  Stage stage_ = Stage::Hidden;
  engine::Weak<engine::GameObject> panel_;
  engine::Color background_;
  std::vector<engine::Weak<engine::Button>> disabledModeButtons_;
  engine::PlayerPrefs* dayWatch_ = nullptr;  // watched for the server day while the reward is not due
  engine::Event<const std::string&>::Id dayChanged_ = 0;
};

}  // namespace rebus
