#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}
namespace rebus {
class GameState;
}

namespace PictavoNewModeUserPlaymode {

class BoxToLoad;

// The box-mode scene's view switcher: the box list, a box's view and a rebus's level view, one step back at
// a time (also what the back button and the device's back key call).
class GameStateChanger : public engine::Component {
 public:
  engine::GameObject* allBoxes = nullptr;
  engine::GameObject* openedBox = nullptr;
  engine::GameObject* openedLevel = nullptr;
  engine::GameObject* masks = nullptr;
  engine::GameObject* sceneSwitcher = nullptr;
  engine::GameObject* backButton = nullptr;
  engine::GameObject* settingsButton = nullptr;
  engine::GameObject* backToMenuButton = nullptr;
  engine::GameObject* inputBlocker = nullptr;
  // The back-key watchers of the box list and of the box view: exactly one is active.
  engine::GameObject* allBoxesBackWatcher = nullptr;
  engine::GameObject* openedBoxBackWatcher = nullptr;
  engine::Vec3 OnScreen{0, 0, -9};
  engine::Vec3 OffScreen{-15, 0, -9};
  BoxToLoad* boxToLoad = nullptr;
  rebus::GameState* gameState = nullptr;
  // The level view (box play): whether a rebus is open, and how it closes.
  std::function<bool()> levelOpened;
  std::function<void()> closeLevel;

  // Raised when the player has gone back from a box to the list.
  engine::Event<> OnReturnToAllBoxes;

  // Shows a box's view over the list.
  void OpenBox();
  // Moves the box view off screen for the level view.
  void OpenLevel();
  // One view back: level → box (marks refreshed), box → list; nothing in the list.
  void GoBack();
  // Closes the box and shows the list.
  void OpenAllBoxesMenu();
  // The back and settings buttons stop taking taps.
  void HideButtons();
  // The back and settings buttons take taps again, their icons (texts) white.
  void ShowButtons();
  // Shows or hides the input blocker.
  void EnableBlockingItem(bool enable);
};

}  // namespace PictavoNewModeUserPlaymode
