#include "regular_mode/back_ai_orig_mode.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "shell/back_ai.h"

namespace rebus {

void BackAIOrigMode::Awake() {
  if (!mapController) mapController = GetComponent<MapController>();
}

bool BackAIOrigMode::CheckIfCanGoBack() {
  if (!mapController) return false;
  const MapLinks& links = mapController->links;
  if (AskLink(links.isBusy) || AskLink(links.isFirstTutorialOpen) || AskLink(links.isHintTutorialOpen)) {
    return false;
  }
  if (AskLink(links.isFortuneOpen)) {
    if (!AskLink(links.isFortuneAnimating)) CallLink(links.hideFortune);
    return false;
  }
  if (mapController->SettingsOpen()) {
    mapController->offSetting();
    return false;
  }
  if (AskLink(links.isHintWindowOpen)) {
    CallLink(links.closeHintWindow);
    return false;
  }
  if (AskLink(links.weeklyBack)) return false;
  return !AskLink(links.isStripSliding);
}

bool BackAIOrigMode::CheckIfUserIsInMenu() const {
  return mapController && mapController->userInOriginalModeMenu;
}

bool BackAIOrigMode::HandleBackKey() {
  if (!CheckIfCanGoBack()) return false;
  if (CheckIfUserIsInMenu()) return true;
  engine::Engine::Get().input().SetTouchEnabled(true);
  mapController->onBack(false);
  return false;
}

void BackAIOrigMode::OnBackKey() {
  if (HandleBackKey()) ReturnToMainMenu();
}

}  // namespace rebus
