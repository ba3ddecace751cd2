/*
 * Keeps one time-fetching component alive across scenes and lets other components start or restart
 * its fetch through the static pointer. The kNext preference is 1 from Awake until Init begins a
 * fetch, which sets it to 0.
 */
#include "server/get_time.h"

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/ez_time.h"
#include "server/server_controller.h"

namespace rebus {
namespace {

void SetNext(int value) {
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    prefs->SetInt(keys::kNext, value);
    prefs->Save();
  }
}

}  // namespace

GetTime* GetTime::instanse = nullptr;
bool GetTime::isInitialized = false;

void GetTime::Awake() {
  instanse = this;
  SetNext(1);
  engine::DontDestroyOnLoad(&gameObject());
  StopAllTasks();
}

void GetTime::OnDestroy() {
  // Cleared only if it still points here, so a newer component that took over in Awake keeps its
  // place.
  if (instanse == this) instanse = nullptr;
}

void GetTime::onGetTimeNew() {
  platform::Log("onGetTimeNew");
  StopAllTasks();
  StartTask(Init());
}

void GetTime::onDestroy() {
  platform::Log("onDestroy");
  StopAllTasks();
  engine::Destroy(&gameObject());
}

engine::Task GetTime::Init() {
  SetNext(0);
  co_await EZ_Time::GetServerTime(url);
  platform::Log("EZ_Time.GetServerTime completed.");
  // Reached after a failed fetch too, since GetServerTime simply returns then.
  isInitialized = true;
}

void GetServerTimeOnStart::Start() {
  if (!CheckInternetConnection::IsInternetEnabled()) return;
  if (!GetTime::instanse) {
    platform::Log("No time service component to fetch the time from");
    return;
  }
  // Runs without Init, so neither isInitialized nor kNext changes.
  StartTask(EZ_Time::GetServerTime(GetTime::instanse->url));
}

void RestartServerTime::Awake() {
  if (GetTime::instanse) GetTime::instanse->onGetTimeNew();
  ServerController* server = engine::FindObjectOfType<ServerController>();
  if (server && !server->userLogined) server->LogInUserToGame();
}

void RestartServerTime::GetTime() {
  // Before `::` only types and namespaces are looked up, so this GetTime is the component class,
  // not the method.
  if (GetTime::instanse) GetTime::instanse->onGetTimeNew();
}

bool CheckInternetConnection::IsInternetEnabled() {
  return platform::IsNetworkReachable();
}

}  // namespace rebus
