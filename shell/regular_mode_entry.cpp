/*
 * Builds the regular-mode scene from the shell's configuration and ties it to the shell's
 * services. BuildRegularModeEntry first fills the options, among them WireShellLinks as the
 * function that sets the map's callbacks, and has the scene built. Only with a root in hand does
 * it add the mode selector, its transition, the top-button controller and the remaining callbacks.
 */
#include "shell/regular_mode_entry.h"

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/map_links.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/regular_mode_scene.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "services/ads_ai.h"
#include "services/push_notifications.h"
#include "services/service_ports.h"
#include "shell/audio_m.h"
#include "shell/back_ai.h"
#include "shell/loading_transition.h"
#include "shell/mode_selector.h"
#include "shell/new_start_ai.h"
#include "shell/shell_config.h"
#include "shell/top_buttons_controller.h"

namespace rebus {

namespace {

// Looks the object up by name at the time of the call and yields null when either the object or
// its component is absent, so callers test the result.
template <typename T>
T* Persistent(const char* name) {
  engine::GameObject* object = engine::FindObject(name);
  return object ? object->GetComponent<T>() : nullptr;
}

TopButtonsController* TopButtons() {
  return engine::FindObjectOfType<TopButtonsController>(true);
}

// Callbacks that need a shell object look it up when they run, not when they are wired, so no
// pointer to one is kept here and a call without a target does nothing.
void WireShellLinks(MapLinks& links) {
  links.sendToAudio = [](const std::string& message) {
    if (AudioM* audio = Persistent<AudioM>("AudioM")) audio->SendMessage(message);
  };
  links.applyVolume = [](float volume) {
    if (AudioM* audio = Persistent<AudioM>("AudioM")) audio->SetVolume(volume);
  };
  links.setStartStatus = [](int status) { NewStartAi::Status = status; };
  links.setUserOnMenu = [](bool onMenu) { ServerController::isUserOnMenu = onMenu; };
  links.sendClickToServer = [] {
    if (auto* server = engine::FindObjectOfType<ServerController>()) server->SendClickToServer();
  };
  links.refreshDailyAvailability = [] {
    if (auto* server = engine::FindObjectOfType<ServerController>()) server->getRebusAvailability();
  };
  links.requestServerTime = [] {
    if (GetTime::instanse && CheckInternetConnection::IsInternetEnabled()) GetTime::instanse->onGetTimeNew();
  };
  links.disableTopButtons = [] {
    if (auto* top = TopButtons()) top->DisableBtns();
  };
  links.enableTopButtons = [] {
    if (auto* top = TopButtons()) top->EnabledBtns();
  };
  links.enableAllTopButtons = [] {
    if (auto* top = TopButtons()) top->EnableAllButtons();
  };
}

}  // namespace

void BuildRegularModeEntry(const ShellConfig& config) {
  RegularModeSceneOptions options;
  options.contentDir = config.contentDir;
  options.otherGameLinks[0] = config.settings.storeLinks.otherGame1;
  options.otherGameLinks[1] = config.settings.storeLinks.otherGame2;
  options.prices = {config.settings.prices.PriceWord, config.settings.prices.PriceLetter,
                    config.settings.prices.PricePecil};
  options.ads = &Ads();
  // Points into the persistent ads object, which outlives the scene; without that object the
  // option keeps its default.
  if (AdsAI* controller = Persistent<AdsAI>("AdForCoins")) options.adEvents = &controller->events;
  options.logEvent = [](const std::string& name) { Analytics().LogEvent(AnalyticsSink::Main, name); };
  options.wireLinks = WireShellLinks;
  engine::GameObject* root = BuildRegularModeScene(engine::Engine::Get(), options);
  if (!root) return;

  auto* selector = root->AddComponent<ModeSelector>();
  selector->loadingTransition = MakeLoadingTransition(root, config.transitionTime);

  if (auto* manager = root->GetComponentInChildren<NewGameManager>(true)) {
    manager->links.logEventInt = [](const std::string& name, const std::string& parameter, int value) {
      Analytics().LogEvent(AnalyticsSink::Main, name, parameter, value);
    };
    // Read at the time of the call, so an id that arrives after the scene is built is still
    // reported.
    manager->links.pushUserId = [] { return PushNotifications::userID; };
  }

  engine::GameObject* controller = root->Find("Controller");
  MapController* map = controller ? controller->GetComponent<MapController>() : nullptr;
  if (map && map->buttonBackToMenu) {
    if (auto* button = map->buttonBackToMenu->GetComponent<engine::Button>()) {
      button->onClick.Subscribe([selector] { selector->GoBackToMainMenu(); });
    }
  }
  if (engine::GameObject* top = root->Find("Top")) {
    auto* topButtons = top->AddComponent<TopButtonsController>();
    for (engine::Button* button : top->GetComponentsInChildren<engine::Button>(true)) {
      topButtons->buttons.push_back(&button->gameObject());
    }
    // The top buttons may ask after the map controller is gone, so a weak reference is held in
    // place of the pointer.
    engine::Weak<MapController> mapRef(map);
    topButtons->userOnStageMap = [mapRef] {
      MapController* m = mapRef.Get();
      // With no map controller, whether never found or already destroyed, the answer is true, the
      // same as on the stage map.
      return !m || m->userInOriginalModeMenu;
    };
  }
}

}  // namespace rebus
