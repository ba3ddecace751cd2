/*
 * Handles a back press as an ordered chain in which the first matching case ends the call, so an
 * open window takes the press before the screen behind it.
 */
#include "daily/daily_back_key.h"

#include "daily/calendar_controller.h"
#include "daily/connection_lost_daily.h"
#include "daily/game_controller_daily_rebus.h"
#include "shell/back_ai.h"

namespace rebus {

void DailyBackKey::OnBackKey() {
  if (!SharedPanelsAllowBack()) return;
  if (connectionLost && connectionLost->isShowing()) {
    connectionLost->ReturnToMenu();
    return;
  }
  if (!controller) return;
  if (controller->solving()) return;  // the result window closes by itself
  if (controller->IsHintPanelOpen()) {
    controller->HideHintPanel();
    return;
  }
  // The calendar's own onBack is preferred; ShowCalendar serves when no calendar controller is
  // set.
  if (!controller->calendarOpened) {
    if (controller->calendarController) {
      controller->calendarController->onBack();
    } else {
      controller->ShowCalendar();
    }
    return;
  }
  controller->HideCalendarScreen();
}

}  // namespace rebus
