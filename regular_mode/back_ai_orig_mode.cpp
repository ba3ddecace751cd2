#include "regular_mode/back_ai_orig_mode.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "shell/back_ai.h"
#include "shell/ui/dialog.h"

namespace rebus {

void BackAIOrigMode::Awake() {
  if (!mapController) mapController = GetComponent<MapController>();
}

bool BackAIOrigMode::CheckIfCanGoBack() {
  if (!mapController) return false;
  MapController& map = *mapController;
  const MapLinks& links = map.links;
  if (AskLink(links.isFirstTutorialOpen)) {
    // The tutorial's own close button, once it shows.
    CallLink(links.closeFirstTutorial);
    return false;
  }
  if (AskLink(links.isHintTutorialOpen)) return false;
  if (AskLink(links.backOnLevelComplete)) return false;
  if (AskLink(links.isFortuneOpen)) {
    if (!AskLink(links.isFortuneAnimating)) CallLink(links.hideFortune);
    return false;
  }
  // Every open window closes before anything else, topmost first, even while a window holds the busy flag.
  if (map.InfoWindow()) {
    map.onCloseInfo();
    return false;
  }
  if (map.ResetDialogOpen()) {
    map.onCancelReset();
    return false;
  }
  if (map.SettingsOpen()) {
    map.offSetting();
    return false;
  }
  // The kit's dialogs: the lock window and its no-video panel, the rate request, the stage-unlocked
  // message, the pencil information, and the pop-ups over the hint window (too few coins, no video).
  if (ui::CloseTopDialog()) return false;
  if (AskLink(links.isHintWindowOpen)) {
    CallLink(links.closeHintWindow);
    return false;
  }
  if (AskLink(links.isBusy)) return false;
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
