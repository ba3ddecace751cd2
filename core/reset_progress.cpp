/*
 * Swaps the dialog and settings panels, and forwards both reset commands to a progress database
 * looked up on demand.
 */
#include "core/reset_progress.h"

#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/game_object.h"

namespace rebus {

void ResetProgress::ShowResetProgressWindow() {
  // Either panel may be unset; opened changes regardless.
  if (resetProgressWindow) resetProgressWindow->SetActive(true);
  if (settingsPanel) settingsPanel->SetActive(false);
  opened = true;
}

void ResetProgress::HideResetProgressWindow() {
  if (resetProgressWindow) resetProgressWindow->SetActive(false);
  if (settingsPanel) settingsPanel->SetActive(true);
  opened = false;
}

void ResetProgress::ClearAllPlayerData() {
  if (NewModePlayerDatabase* db = Database()) {
    db->ClearAllPlayerData();
  } else {
    // With no database found, a temporary one does the reset on the engine's preferences store.
    NewModePlayerDatabase().ClearAllPlayerData();
  }
}

void ResetProgress::TestClearAll() {
  if (NewModePlayerDatabase* db = Database()) {
    db->TestClearAll();
  } else {
    NewModePlayerDatabase().TestClearAll();
  }
}

NewModePlayerDatabase* ResetProgress::Database() {
  // Searches only while the reference is empty; the result can still be null, so both callers test
  // it.
  if (!database) database = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  return database.Get();
}

}  // namespace rebus
