#include "shell/persistent_objects.h"

#include <string>

#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "services/ad_button_updater.h"
#include "services/ad_for_coins.h"
#include "services/ads_ai.h"
#include "services/analytics_init.h"
#include "services/push_notifications.h"
#include "shell/audio_m.h"
#include "shell/back_ai.h"
#include "shell/mode_selector.h"
#include "shell/shell_config.h"

namespace rebus {

namespace {
// A persistent root of that name, active or not.
bool Exists(const std::string& name) {
  for (engine::GameObject* root : engine::SceneManager::PersistentRoots()) {
    if (root->name() == name) return true;
  }
  return false;
}

engine::GameObject* MakePersistent(const std::string& name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  engine::DontDestroyOnLoad(object);
  return object;
}
}  // namespace

void EnsurePersistentObjects(const ShellConfig& config) {
  if (!Exists("AdForCoins")) {
    engine::GameObject* ads = MakePersistent("AdForCoins");
    auto* controller = ads->AddComponent<AdsAI>();
    controller->appKey = config.settings.adAppKey;
    controller->storeLink = config.settings.storeLinks.game;
    ads->AddComponent<WatchAdForCoins>();
    controller->btnUpdater = ads->AddComponent<AdButtonUpdater>();
  }
  if (!Exists("AudioM")) {
    auto* audio = MakePersistent("AudioM")->AddComponent<AudioM>();
    if (!config.fortuneSounds.empty()) audio->fortuneSounds = config.fortuneSounds;
  }
  if (!Exists("BackAI")) MakePersistent("BackAI")->AddComponent<BackAI>();
  if (!Exists("PushNotifications")) {
    engine::GameObject* services = MakePersistent("PushNotifications");
    auto* push = services->AddComponent<PushNotifications>();
    push->appId = config.settings.pushAppId;
    push->modeSelectorPresent = [] { return engine::FindObjectOfType<ModeSelector>() != nullptr; };
    push->startDailyRebus = [] {
      if (auto* selector = engine::FindObjectOfType<ModeSelector>()) selector->StartDailyRebus();
    };
    services->AddComponent<AnalyticsInit>();
  }
  if (!Exists("GetTime")) {
    auto* time = MakePersistent("GetTime")->AddComponent<GetTime>();
    time->url = config.settings.timeServiceUrl;
  }
  if (!Exists("PlayerInfo")) {
    engine::GameObject* player = MakePersistent("PlayerInfo");
    auto* database = player->AddComponent<NewModePlayerDatabase>();
    auto* server = player->AddComponent<ServerController>();
    server->serverUrl = config.settings.serverUrl;
    server->authServerUrl = config.settings.authServerUrl;
    // The player object starts an account creation of its own when it is created, besides the one the
    // server client starts when it starts online; the second creation is refused by the server.
    // Both components live on this object, so the server client outlives the hook.
    auto* info = player->AddComponent<PlayerInfo>([server] { server->LogInUser(); });
    info->database = database;
    info->serverController = server;
  }
}

}  // namespace rebus
