/*
 * Records the screen's aspect and zoom, pays a leftover prize, brings the saved values up to date
 * and then leaves for the main menu. Control runs from Start through LoadGame, where the branch
 * returned by WriteStartValues picks the way out: converted saves load the menu scene at once,
 * while the other results go through onLoadGame and the transition.
 */
#include "shell/new_start_ai.h"

#include "core/pending_prize.h"
#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/log.h"
#include "shell/loading_transition.h"
#include "shell/scene_ids.h"
#include "shell/start_values.h"

namespace rebus {

int NewStartAi::Status = 0;
float NewStartAi::CamZoom = 0.f;

void NewStartAi::Start() {
  LoadGame();
}

void NewStartAi::LoadGame() {
  if (loaded_) return;
  // Set before the preferences check, so a call that finds no store also uses up the single run.
  loaded_ = true;
  engine::Engine& eng = engine::Engine::Get();
  engine::PlayerPrefs* prefs = eng.prefs();
  if (!prefs) {
    platform::Log("no preferences store: the start sequence cannot run");
    return;
  }
  transition_ = engine::FindObjectOfType<LoadingTransition>(true);

  const engine::Vec2 screen = eng.screenSize();
  // A height of zero gives aspect 0 instead of a division by zero.
  const float aspect = screen.y > 0 ? screen.x / screen.y : 0.f;
  const float zoom = CamZoomForWidth(screen.x);
  prefs->SetFloat(keys::kAspect, aspect);
  prefs->SetFloat(keys::kCamZoom, zoom);
  prefs->Save();
  platform::Logf("aspect {}", aspect);
  platform::Logf("ZoomF {}", zoom);
  CamZoom = zoom;

  // A solve's coins left unpaid by a game closed while its window showed are paid now.
  if (const int prize = pending_prize::Pay(*prefs); prize > 0) platform::Logf("paid pending prize {}", prize);

  if (WriteStartValues(*prefs) == StartBranch::OldSaves) {
    // The conversion goes to the main menu directly, without the transition.
    prefs->Save();
    engine::SceneManager::LoadScene(scenes::kMainMenu);
    return;
  }
  onLoadGame();
  prefs->Save();
}

void NewStartAi::onLoadGame() {
  if (!transition_) transition_ = engine::FindObjectOfType<LoadingTransition>(true);
  if (!transition_) {
    engine::SceneManager::LoadScene(scenes::kMainMenu);
    return;
  }
  // The transition found may be inactive, so its object is switched on before the animation is
  // asked to run.
  transition_->gameObject().SetActive(true);
  transition_->LoadMainMenuFromloading(scenes::kMainMenu);
}

void NewStartAi::onUpdateSaves() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (!prefs) return;
  ConvertOldSaves(*prefs);
  prefs->Save();
  engine::SceneManager::LoadScene(scenes::kMainMenu);
}

}  // namespace rebus
