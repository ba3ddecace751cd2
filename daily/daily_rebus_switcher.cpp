/*
 * Shows whether today's rebus is done: Awake reads the stored state, where 0 means not done, and
 * turns one mark on, while ChangeDaily sets both marks; without a store Awake leaves them as they
 * are.
 */
#include "daily/daily_rebus_switcher.h"

#include "core/new_mode_player_database.h"
#include "daily/daily_scene.h"
#include "engine/find.h"

namespace rebus {

void DailyRebusSwitcher::Awake() {
  if (!playerDB) playerDB = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  if (!playerDB) return;
  // The other mark is left as the scene has it.
  if (playerDB->GetCurrentDayDailyRebusDone() != 0) {
    daily::Show(dailyDone, true);
  } else {
    daily::Show(dailyNotDone, true);
  }
}

void DailyRebusSwitcher::ChangeDaily(int dailyRebusTypeNumber) {
  daily::Show(dailyDone, dailyRebusTypeNumber != 0);
  daily::Show(dailyNotDone, dailyRebusTypeNumber == 0);
}

}  // namespace rebus
