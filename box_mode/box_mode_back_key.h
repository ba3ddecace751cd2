#pragma once

#include <functional>

#include "shell/back_key_handler.h"

namespace PictavoNewModeUserPlaymode {

class BoxToLoad;
class ConnectionLost;
class GameStateChanger;
class HintWindow4Card;
class LevelCompleteButton;
class LevelCompleteWindow;
class LevelToLoad;
class TutorialAI4Card;
class UnlockBox;

// The box-mode scene's back key, in this order: the shared panels (settings, reset) close first; nothing
// happens while the fortune wheel shows, a view is being opened or a box's unlock plays; the
// connection-lost panel leaves for the main menu; the new-box pop-up is taken as tapped; the no-video
// notice, the unlock panel, a tutorial overlay and the hint window close; the level-complete window ends
// its button block once its buttons show; otherwise one view back (rebus → box → list), and from the list
// to the main menu. The scene turns the persistent "BackAI" off, so the handler watches the key itself.
class BoxModeBackKey : public rebus::BackKeyHandler {
 public:
  GameStateChanger* views = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  HintWindow4Card* hintWindow = nullptr;
  LevelCompleteWindow* levelComplete = nullptr;
  LevelCompleteButton* levelCompleteButtons = nullptr;
  UnlockBox* unlockBox = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  ConnectionLost* connectionLost = nullptr;
  // The fortune wheel is showing over the scene.
  std::function<bool()> fortuneShowing;
  // Back to the main menu through the transition.
  std::function<void()> toMainMenu;

  void OnBackKey() override;

 protected:
  void Update() override;

 private:
  bool CloseTutorialOverlay();
};

}  // namespace PictavoNewModeUserPlaymode
