/*
 * Turns a menu choice into a scene change. A start method logs the event, sets the state the next
 * scene depends on and then calls Transition, so that state is in place before loading begins. The
 * no-internet panel is separate: its two methods scale it in and out and lock its close button
 * meanwhile.
 */
#include "shell/mode_selector.h"

#include "core/new_mode_player_database.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/tween_shortcuts.h"
#include "services/service_ports.h"
#include "shell/input_blocker.h"
#include "shell/loading_transition.h"
#include "shell/scene_ids.h"

namespace rebus {

namespace {
constexpr float kPanelTime = 0.2f;

void LogMain(const char* event) {
  Analytics().LogEvent(AnalyticsSink::Main, event);
}

// BackAI is a persistent root that survives scene changes, so the state set here lasts: entering
// the box mode turns it off and GoBackToMainMenu turns it on.
void SetBackKeyHandlerActive(bool active) {
  for (engine::GameObject* root : engine::SceneManager::PersistentRoots()) {
    if (root->name() == "BackAI") root->SetActive(active);
  }
}
}  // namespace

void ModeSelector::Awake() {
  if (!loadingTransition) loadingTransition = engine::FindObjectOfType<LoadingTransition>(true);
}

// A found database is cached, while a failed search is repeated on the next call; callers must
// handle nullptr.
NewModePlayerDatabase* ModeSelector::Progress() {
  if (!progress) progress = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  return progress;
}

void ModeSelector::Transition(int buildIndex) {
  if (!loadingTransition) loadingTransition = engine::FindObjectOfType<LoadingTransition>(true);
  if (loadingTransition) {
    // The transition's object is activated first because its animation and task need an active
    // object. Without a transition the scene loads at once.
    loadingTransition->gameObject().SetActive(true);
    loadingTransition->LoadMainMenuFromloading(buildIndex);
  } else {
    engine::SceneManager::LoadScene(buildIndex);
  }
}

void ModeSelector::StartOriginalMode() {
  LogMain("user_entered_original_mode");
  if (NewModePlayerDatabase* db = Progress()) db->SetSHOULDNTOpenDailyRebus();
  Transition(scenes::kRegularMode);
}

void ModeSelector::Start4CardMode() {
  SetBackKeyHandlerActive(false);
  LogMain("user_entered_4card_mode");
  Transition(scenes::kBoxMode);
}

void ModeSelector::StartDailyRebus() {
  LogMain("user_entered_daily_rebus");
  if (NewModePlayerDatabase* db = Progress()) db->SetShouldOpenDailyRebus();
  Transition(scenes::kDaily);
}

void ModeSelector::GoBackToMainMenu() {
  SetBackKeyHandlerActive(true);
  DisableSceneTouchItems();
  Transition(scenes::kMainMenu);
}

void ModeSelector::ShowCantStartDailyRebus() {
  if (!noInternetPanel) return;
  // The button is locked until the panel has grown to full size, so a press can't start the
  // closing tween against the opening one.
  if (noInternetClose) noInternetClose->interactable = false;
  noInternetPanel->SetActive(true);
  noInternetPanel->transform().SetLocalScale({0, 0, 1});
  engine::Button* close = noInternetClose;
  engine::Weak<engine::Button> closeRef(close);
  engine::DoScale(noInternetPanel->transform(), panelScale, kPanelTime).OnComplete([closeRef] {
    if (engine::Button* b = closeRef.Get()) b->interactable = true;
  });
}

void ModeSelector::CloseCantStartDailyRebus() {
  if (!noInternetPanel) return;
  if (noInternetClose) noInternetClose->interactable = false;
  engine::GameObject* panel = noInternetPanel;
  const engine::Vec3 normal = panelScale;
  // The normal scale returns after the panel is hidden, so the jump isn't seen. The close button
  // stays locked until the next opening finishes.
  engine::DoScale(panel->transform(), engine::Vec3(0, 0, 1), kPanelTime).OnComplete([panel, normal] {
    panel->SetActive(false);
    panel->transform().SetLocalScale(normal);
  });
}

}  // namespace rebus
