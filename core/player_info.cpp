/*
 * Sets up an object that outlives scene loads and ties it to the engine's quit event, whose
 * handler resets one stored flag.
 */
#include "core/player_info.h"

#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"

namespace rebus {

void PlayerInfo::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  if (!database) database = GetComponent<NewModePlayerDatabase>();
  if (startAccountLogin) startAccountLogin();
  // The non-zero id prevents a second subscription; OnDisable must release it because the lambda
  // captures this.
  if (quitHandler_ == 0) quitHandler_ = engine::Engine::Get().OnQuit.Subscribe([this] { OnQuit(); });
}

void PlayerInfo::OnDisable() {
  if (quitHandler_ == 0) return;
  if (engine::Engine* running = engine::Engine::TryGet()) running->OnQuit.Unsubscribe(quitHandler_);
  quitHandler_ = 0;
}

void PlayerInfo::OnQuit() {
  engine::PlayerPrefs* prefs = database ? &database->Prefs() : engine::Engine::Get().prefs();
  if (prefs) prefs->SetInt(keys::kMenuBrainWasShown, 0);
}

}  // namespace rebus
