#pragma once

#include <optional>
#include <string>

#include "core/progress_records.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class CalendarController;
class Coins;
class GameControllerDailyRebus;
class NewModePlayerDatabase;

// The daily rebus's hint panel: the whole word, the first letter and the letter count, each paid with a
// free hint (the counters shared by every mode) or with coins, and remembered per rebus date so that a
// reopened day shows the same help and greys out what was bought.
class HintDaily : public engine::Component {
 public:
  // The three buttons.
  engine::Button* hintWhatsDrawn = nullptr;
  engine::Button* hintFirstLetter = nullptr;
  engine::Button* hint3 = nullptr;
  // Default prices in coins.
  static constexpr int kWholeWordPrice = 350;
  static constexpr int kFirstLetterPrice = 100;
  static constexpr int kLetterCountPrice = 250;
  // Prices in coins.
  int whatsDrawnPrice = kWholeWordPrice;
  int firstLetterPrice = kFirstLetterPrice;
  int hint3Price = kLetterCountPrice;
  // Each button's price text, coin icon and free-hint label.
  engine::GameObject* button1Text = nullptr;
  engine::GameObject* button1CoinSprite = nullptr;
  engine::GameObject* button1FreeText = nullptr;
  engine::GameObject* button2Text = nullptr;
  engine::GameObject* button2CoinSprite = nullptr;
  engine::GameObject* button2FreeText = nullptr;
  engine::GameObject* button3Text = nullptr;
  engine::GameObject* button3CoinSprite = nullptr;
  engine::GameObject* button3FreeText = nullptr;
  // The letter-count bubble and its text.
  engine::GameObject* hint3GO = nullptr;
  engine::TextMesh* hint3Text = nullptr;
  // The component's copy of the day record of the rebus on screen.
  DailyModeHint save;
  // References (found when unset).
  NewModePlayerDatabase* playerDB = nullptr;
  CalendarController* calendar = nullptr;
  GameControllerDailyRebus* dailyController = nullptr;
  Coins* coins = nullptr;

  // Seconds between the whole-word hint and the answer check it triggers.
  static constexpr float kCheckDelay = 0.2f;

  // Takes the day record of `date` (from the calendar's current save when `save` is of another date) and
  // sets the buttons from it.
  void GetCurrentDaySave(const std::string& date);
  // The three hint buttons.
  void CompleteLevel();
  void SetFirstLetter();
  void PerformHint3();
  // Shows a bought first letter again (the input goes on after it).
  void UnlockFirstLetter();
  // Shows the letter-count bubble for an answer.
  void SpawnHint3BrainHint(const std::string& answerText);
  // Removes the letter-count bubble.
  void DisableHint3();
  // Pays a price when the player has enough coins.
  bool CanRemoveMoney(int price);
  // A button reacts only while its flag is not 1; its sprites and labels fade to 0.4 when bought.
  void SetHintColor(engine::Button* hintButton, int state);
  // Labels: the free-hint label when a free hint is left, else the price and the coin.
  void SetHint1Status(bool availableForFree);
  void SetHint2Status(bool availableForFree);
  void SetHint3Status(bool availableForFree);

  // The bubble's text for an answer of `letters` characters.
  static std::string LetterCountText(int letters);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Kind { WholeWord, FirstLetter, LetterCount };
  void Subscribe();
  std::optional<bool> Pay(Kind kind);
  int& FreeCounter(Kind kind);
  int Price(Kind kind) const;
  int& Flag(Kind kind);
  void SpendFreeHint(Kind kind);
  void Flush();
  void Refresh();
  void ClosePanel();
  engine::Task CheckLater();
  std::string CurrentAnswer() const;

  engine::Weak<CalendarController> subscribedCalendar_;
  engine::Weak<GameControllerDailyRebus> subscribedController_;
  engine::Event<const std::string&>::Id calendarSubscription_ = 0;
  engine::Event<const std::string&>::Id dailySubscription_ = 0;
};

}  // namespace rebus
