#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
}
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
  LevelToLoad* levelToLoad = nullptr;
  SendAnswer* sendAnswer = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  // The window (a child: this component stays active while it is hidden).
  engine::GameObject* window = nullptr;
  // The number-of-letters display.
  engine::GameObject* hint3GO = nullptr;
  float scalingDuration = 0.3f;
  // Shows the not-enough-coins pop-up.
  std::function<void()> showNotEnoughCoins;

  // The hint button: closes the hint tutorial first when it was never closed.
  void ShowHintWindow();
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

  // The number-of-letters text for an answer: "у этого ребуса ответ состоит из ", its length, " букв",
  // joined by single spaces.
  static std::string AmountOfLettersText(const std::string& answer);

 private:
  engine::Task CheckSoon();
  rebus::NewModePlayerDatabase* Database();
};

}  // namespace PictavoNewModeUserPlaymode
