#pragma once

#include <functional>

#include "engine/event.h"
#include "regular_mode/map_links.h"

namespace rebus {

// What level play asks of the other parts of its scene: the stage map ("Controller"), its marks row, its
// top bar and settings panel, and the offer buttons of the level-complete window. The scene's wiring sets
// them once; an unset link does nothing (reads false). The outside services come through the mode context.
struct LevelPlayLinks {
  // Stage map.
  std::function<void(bool unlock)> onBack;
  std::function<void()> onCoinUpdate;
  std::function<void()> levelLoaded;
  std::function<void()> offCoinPanel;
  std::function<void(bool)> setRebInGame;
  std::function<void()> showMoreBoxesSign;  // the sign announcing further boxes back to full size
  std::function<void()> fadeTopBar;         // the top bar to its see-through colour over 0.5 s
  std::function<engine::Event<bool>*()> levelOpenedEvent;  // MapController::OnLevelOpened
  // Marks row under the strip.
  std::function<void(int place)> openMarks;
  std::function<void()> closeMarks;
  std::function<void(bool enable)> enableMarks;
  std::function<void(int place)> moveToMark;
  std::function<engine::Event<int, float>*()> markClickedEvent;  // LevelSwitcher::OnMarkClicked
  // Top buttons: all of them, the top-left and top-right groups, the back-to-grid button.
  std::function<void(bool enable)> enableTopButtons;
  std::function<void(bool shown)> showTopButtonGroups;
  std::function<void(bool shown, bool interactable)> backToGridButton;
  std::function<void(bool shown)> backToMenuButtons;
  // Offer buttons of the level-complete window.
  std::function<void(bool interactable)> showDoubleButton;
  std::function<void()> showNoThanksButton;
  std::function<void()> showNextButton;
  std::function<void()> hideOfferButtons;
  // The settings panel ("Setting" in "Center_1") and its backdrop, for the tutorial.
  std::function<void()> showSettingsPanel;
  std::function<void(bool shown)> showSettingsBackdrop;
};

}  // namespace rebus
