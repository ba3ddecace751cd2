#pragma once

#include <functional>

#include "shell/ui/dialog.h"

namespace engine {
class GameObject;
}
namespace rebus {
class GameState;
}

namespace PictavoNewModeUserPlaymode {

class BoxDownloadProgress;
class ConnectionLost;
class HintWindow4Card;
class LevelCompleteButton;
class LevelCompleteWindow;
class TutorialAI4Card;
class UnlockBox;

// The hint window of the level view "HintWindow4Card" (three hints, priced or free, its close button and
// the blocker behind it) and the not-enough-coins pop-up "NotEnoughCoins" over it.
struct BoxHintParts {
  HintWindow4Card* hints = nullptr;
  rebus::ui::DialogParts notEnoughCoins;
};
BoxHintParts BuildBoxHintWindow(engine::GameObject* root, int wordPrice, int letterPrice, int countPrice);

// The level-complete window "LevelCompleteWin", hidden: its backdrop, the falling frame with the big text,
// the star particles, the coin line and the button block "ButtonBlock" ("DoubleBtn", "NoThanksBtn",
// "NextBtn").
struct BoxLevelCompleteParts {
  engine::GameObject* holder = nullptr;
  LevelCompleteWindow* window = nullptr;
  LevelCompleteButton* buttons = nullptr;
};
BoxLevelCompleteParts BuildBoxLevelComplete(engine::GameObject* root);

// The unlock panel "OpenBoxPanel" (four check marks, "WatchBtn", "CloseBoxBtn", the no-video notice "NoADS"),
// its dimming background, the new-box pop-up "NewBoxPopUp" and the input blocker "BlockingItem"; the
// parts are handed to `unlock`.
void BuildUnlockWindows(engine::GameObject* root, UnlockBox& unlock);

// The connection-lost panel "ConnectionLost", hidden: "RetryBtn" and "MenuBtn" over a backdrop.
ConnectionLost* BuildConnectionLost(engine::GameObject* root, std::function<void()> toMenu);

// The first-run overlays (the bottom band of the first start, the dark layer and text of the hint
// explanation, the card-buying band, the pointing hands), handed to `tutorial`; the parts of the
// fortune-wheel pointer are returned.
struct FortuneOverlayParts {
  engine::GameObject* text = nullptr;
  engine::GameObject* hand = nullptr;
};
FortuneOverlayParts BuildTutorialOverlays(engine::GameObject* root, TutorialAI4Card& tutorial);

// The screen states "GameState" ("Loading" with the download indicator, "Playing", "PlayingAnimation").
BoxDownloadProgress* BuildGameStates(engine::GameObject* root, rebus::GameState*& gameState);

}  // namespace PictavoNewModeUserPlaymode
