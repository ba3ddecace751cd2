#pragma once

#include <functional>

#include "engine/component.h"

namespace rebus {

// The device back key (persistent object "BackAI"), by the active scene's build index: the main menu closes
// its topmost panel; the regular mode steps back (rebus strip, grid, stage map, main menu); the daily rebus
// goes back to its calendar, then to the main menu. Inactive while the box-mode scene is open.
class BackAI : public engine::Component {
 public:
  // The daily scene's state, once that scene exists: calendar open, hint window open, show the calendar.
  // Unset: the daily scene counts as showing its calendar.
  std::function<bool()> isDailyCalendarOpen;
  std::function<bool()> isDailyHintOpen;
  std::function<void()> showDailyCalendar;

  // Handles one press of the back key.
  void OnBackKey();

 protected:
  void Awake() override;
  void Update() override;
};

// Returns to the main menu through the scene's transition (ModeSelector.GoBackToMainMenu), or loads it
// directly when the scene has no mode selector.
void ReturnToMainMenu();

}  // namespace rebus
