#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace rebus {
class NewModePlayerDatabase;
}

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;
class SendAnswer;
class TutorialAI4Card;

// How a hint was paid for.
enum class HintPayment { NotEnoughCoins, Coins, Free, NotAvailable };

// The box hints for the rebus in front: 1 the whole word (solves the rebus), 2 the first letter, 3 the
// number of letters. Each takes a free use of its counter while one is left, otherwise its price in coins;
// hints 2 and 3 stay open for the rebus through the box record.
class HintWindow4Card : public engine::Component {
 public:
  // One hint button: the button, its price text and coin, and the free-use text.
  struct HintButton {
    engine::GameObject* button = nullptr;
    engine::GameObject* price = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* free = nullptr;
  };

  LevelToLoad* levelToLoad = nullptr;
  SendAnswer* sendAnswer = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  // The window (a child: this component stays active while it is hidden), scaled in and out.
  engine::GameObject* window = nullptr;
  // The input blocker behind the window.
  engine::GameObject* blockingCollider = nullptr;
  // The buttons of hints 1 to 3.
  std::array<HintButton, 3> buttons;
  // The number-of-letters display.
  engine::GameObject* hint3GO = nullptr;
  float scalingDuration = 0.3f;
  // Shows and closes the not-enough-coins pop-up.
  std::function<void()> showNotEnoughCoins;
  std::function<void()> closeNotEnoughCoins;

  // The hint button: closes the hint tutorial first when it was never closed, then scales the window in.
  void ShowHintWindow();
  // Closes the pop-up and scales the window out.
  void CloseHintWindow();
  // The window is showing.
  bool IsOpen() const;
  // Buys hint 1, 2 or 3 and shows it; what was paid.
  HintPayment BuyHint(int hintNumber);
  void BuyHint1() { BuyHint(1); }
  void BuyHint2() { BuyHint(2); }
  void BuyHint3() { BuyHint(3); }
  // The whole word into the answer field, and the answer check 0.2 s later.
  void OpenHint1();
  // The first letter of the first accepted answer into the answer field.
  void SetFirstLetter();
  // Shows the number-of-letters display with its text.
  void OpenHint3();
  // Hides the number-of-letters display.
  void CloseHint3();
  // Shows or hides the number-of-letters display for the rebus in front.
  void ActivateHint3(bool active);
  // The free counters are stored; each button is faded when its hint is open and shows its free-use text
  // while a free use is left.
  void SetHintButtonsState();
  // A bought hint's button is disabled and faded to alpha 0.4; an unbought one works at alpha 1.
  void SetButtonColor(int hintNumber, bool bought);
  // Free use left: the free-use text instead of the price and coin.
  void SetHintStatus(int hintNumber, bool availableForFree);

  // The number-of-letters text for an answer: "у этого ребуса ответ состоит из ", its length, " букв",
  // joined by single spaces.
  static std::string AmountOfLettersText(const std::string& answer);

 private:
  engine::Task OpenAfterTutorial();
  engine::Task CheckSoon();
  void ScaleIn();
  rebus::NewModePlayerDatabase* Database();
};

}  // namespace PictavoNewModeUserPlaymode
