#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/task.h"
#include "shell/ui/coin_flight.h"

namespace engine {
class GameObject;
class TextInput;
}  // namespace engine
namespace rebus {
class AdsPort;
class NewModePlayerDatabase;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class GameStateChanger;
class LevelToLoad;
class TutorialAI4Card;

// The box mode's answer check: a correct answer pays 10 coins on the first solve of a rebus (and only
// once, however often the check runs meanwhile), drops the page's solved marks and reports the solve; a
// wrong one counts a mistake, shakes the field, and opens the hint tutorial or shows a near miss.
class SendAnswer : public engine::Component {
 public:
  engine::TextInput* inputField = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  GameStateChanger* gameStateChanger = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::AdsPort* ads = nullptr;
  // The near-miss label, the field's background (shaken), the solved particles, the hint and check buttons.
  engine::GameObject* almostGuessedGO = nullptr;
  engine::GameObject* inputBG = nullptr;
  engine::GameObject* levelCompleteParticles = nullptr;
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* checkButton = nullptr;
  // Hides (false) or shows the rebus marks row and closes the number-of-letters display (false).
  std::function<void(bool)> showMarksRow;
  // Where a first solve's coins fly (from the page's paper clip when `from` is unset).
  rebus::CoinFlightTarget coinFlight;

  // A rebus was solved: the box number and whether this first solve pays (the level-complete window).
  engine::Event<int, bool> OnLevelGuessed;

  // Checks the answer field's text against the rebus in front.
  void VerifyInput();
  // Counts a solve towards the next interstitial ad ("adsWatched").
  void AdCounter();
  // Shows or hides the hint and check buttons.
  void EnableInputFieldButtons(bool enable);
  // Shows the near-miss label for 1 s.
  engine::Task AlmostGuessed();

 protected:
  void OnDisable() override;

 private:
  engine::Task Solved(int boxNumber, int place);
  engine::Task HintTutorialSoon();
  rebus::NewModePlayerDatabase* Database();
  bool solving_ = false;
};

}  // namespace PictavoNewModeUserPlaymode
