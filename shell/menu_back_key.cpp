/*
 * A back press reaches the daily pop-up only when SharedPanelsAllowBack permits it.
 */
#include "shell/menu_back_key.h"

#include "shell/back_ai.h"
#include "shell/start_ui.h"

namespace rebus {

void MenuBackKey::OnBackKey() {
  if (!SharedPanelsAllowBack()) return;
  if (start && start->DailyPopUpShown()) start->CloseDailyPopUp();
}

}  // namespace rebus
