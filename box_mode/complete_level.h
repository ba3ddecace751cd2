#pragma once

#include <functional>

#include "engine/component.h"
#include "shell/ui/coin_flight.h"

namespace engine {
class GameObject;
}
namespace rebus {
class AdsPort;
class NewModePlayerDatabase;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;
class SendAnswer;
class TutorialAI4Card;

// The box side of a solve's bookkeeping and of the level-complete window: the solve is stored, the window
// (the scene's) is shown with whether it pays, its double reward adds 10 more coins, and when it closes the
// hand tutorial may follow and the view moves on.
class CompleteLevel : public engine::Component {
 public:
  // This solve pays its prize (read by the window).
  bool canGiveReward = false;
  SendAnswer* sendAnswer = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::AdsPort* ads = nullptr;
  // The level-complete window, activated after each solve.
  engine::GameObject* levelCompleteWindow = nullptr;
  // Where the double reward's coins fly.
  rebus::CoinFlightTarget coinFlight;

  // Handler of SendAnswer.OnLevelGuessed: stores the solve and shows the window.
  void GetCompletedLevelNumber(int levelNumber, bool canAddReward);
  // The window's double reward: 10 more coins ("+20" in all); logs "double reward received".
  void ReceiveDoubleLVLCompleteWin();
  // The window's button block has closed: the hand tutorial after the first solved rebus that is not the
  // box's last.
  void FinishLevelComplete();
  // The window has gone: the answer field empties and the view moves on.
  void WindowClosed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  rebus::NewModePlayerDatabase* Database();
  std::uint64_t guessedSubscription_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
