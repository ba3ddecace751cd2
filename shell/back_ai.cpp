/*
 * Polls for the device back key in Update and offers two free helpers for deciding and carrying
 * out the way back to the main menu.
 */
#include "shell/back_ai.h"

#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "services/service_ports.h"
#include "shell/back_ai_general.h"
#include "shell/back_key_handler.h"
#include "shell/mode_selector.h"
#include "shell/scene_ids.h"

namespace rebus {

// Asking has an effect: a refusal may already have closed a panel, so ask once per press.
bool SharedPanelsAllowBack() {
  auto* general = engine::FindObjectOfType<BackAIGeneral>();
  return !general || general->CheckIfCanGoBack();
}

void ReturnToMainMenu() {
  for (ModeSelector* selector : engine::FindObjectsOfType<ModeSelector>()) {
    // A selector on a persistent object does not belong to the current scene, so its transition is
    // passed over.
    if (!selector->gameObject().persistent()) {
      selector->GoBackToMainMenu();
      return;
    }
  }
  engine::SceneManager::LoadScene(scenes::kMainMenu);
}

void BackAI::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void BackAI::Update() {
  if (engine::Engine::Get().input().backPressed()) OnBackKey();
}

void BackAI::OnBackKey() {
  if (Ads().FullScreenShowing()) return;  // the ad on screen takes the key: nothing under it moves
  if (auto* handler = engine::FindObjectOfType<BackKeyHandler>()) handler->OnBackKey();
}

}  // namespace rebus
