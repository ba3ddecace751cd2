/*
 * Builds a ModeContext whose hooks mostly look their targets up when they are called, so it can be
 * made before the loading scene has created those objects. Hooks that need a scene object do
 * nothing, or return null, while it is absent; only the rewarded ad has a second route, through
 * the ad service. The start status, the menu flag and the push id are static members and need no
 * lookup.
 */
#include "apps/game/game_context.h"

#include "apps/game/rewards_wiring.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "services/ads_ai.h"
#include "services/push_notifications.h"
#include "services/service_ports.h"
#include "shell/audio_m.h"
#include "shell/new_start_ai.h"

namespace rebus {
namespace {

// Null covers both a missing object and an object without the component, so callers test one
// pointer.
template <typename T>
T* Persistent(const char* name) {
  engine::GameObject* object = engine::FindObject(name);
  return object ? object->GetComponent<T>() : nullptr;
}

ServerController* Server() {
  return engine::FindObjectOfType<ServerController>();
}

}  // namespace

ModeContext MakeGameContext(const platform::Settings& settings, const std::string& contentDir,
                            float transitionTime) {
  ModeContext context;
  // Unlike the hooks below, these two addresses are taken now: the services must be in place
  // before this call and outlive the context.
  context.ads = &Ads();
  context.analytics = &Analytics();
  context.adEvents = []() -> AdRewardEvents* {
    AdsAI* controller = Persistent<AdsAI>("AdForCoins");
    return controller ? &controller->events : nullptr;
  };
  context.audio.send = [](const std::string& message) {
    if (AudioM* audio = Persistent<AudioM>("AudioM")) audio->SendMessage(message);
  };
  context.audio.setVolume = [](float volume) {
    if (AudioM* audio = Persistent<AudioM>("AudioM")) audio->SetVolume(volume);
  };
  // The controller's answer is final when it exists. Without it, availability is checked first,
  // and true then means that a show was requested, not that a reward was earned.
  context.showRewarded = [](const std::string& placement) {
    if (AdsAI* controller = Persistent<AdsAI>("AdForCoins")) return controller->ShowRewarded(placement);
    if (!Ads().IsRewardedVideoAvailable(placement)) return false;
    Ads().ShowRewardedVideo(placement);
    return true;
  };
  context.openFortuneWheel = [] { OpenFortuneWheel(); };
  context.server.setUserOnMenu = [](bool onMenu) { ServerController::isUserOnMenu = onMenu; };
  context.server.refreshDailyAvailability = [] {
    if (ServerController* server = Server()) server->getRebusAvailability();
  };
  context.server.requestServerTime = [] {
    if (GetTime::instanse && CheckInternetConnection::IsInternetEnabled()) GetTime::instanse->onGetTimeNew();
  };
  context.server.sendClickToServer = [] {
    if (ServerController* server = Server()) server->SendClickToServer();
  };
  context.setStartStatus = [](int status) { NewStartAi::Status = status; };
  context.pushUserId = [] { return PushNotifications::userID; };
  context.contentDir = contentDir;
  context.settings = settings;
  context.transitionTime = transitionTime;
  return context;
}

}  // namespace rebus
