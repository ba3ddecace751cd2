#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "platform/image.h"

#include "services/ads_port.h"
#include "services/analytics_port.h"
#include "services/game_service_port.h"
#include "services/local_ad_screen.h"
#include "services/local_ads.h"
#include "services/local_analytics.h"
#include "services/local_game_service.h"
#include "services/local_push.h"
#include "services/push_port.h"

namespace engine {
class Engine;
}

namespace rebus {

// Reads the whole screen as the current frame shows it; an empty image when it cannot.
using ScreenCapture = std::function<platform::Image()>;

// The outside services of this run. Game code reaches them through Ads(), Analytics(), Push(),
// GameService() and CaptureScreen().
struct ServicePorts {
  AdsPort* ads = nullptr;
  AnalyticsPort* analytics = nullptr;
  PushPort* push = nullptr;
  GameServicePort* gameService = nullptr;
  const ScreenCapture* captureScreen = nullptr;
};

// Installs the run's services (nullptr removes them); the caller keeps them alive while installed.
void InstallServicePorts(const ServicePorts* ports);

// The installed ad service; one that never has an ad when none is installed.
AdsPort& Ads();
// The installed analytics; one that drops every event when none is installed.
AnalyticsPort& Analytics();
// The installed push service; one that never delivers when none is installed.
PushPort& Push();
// The installed game service; one whose sign-in fails when none is installed.
GameServicePort& GameService();
// The screen's pixels now; empty when no capture is installed.
platform::Image CaptureScreen();

// The desktop build's services, owned together and installed while this object lives (one at a time).
// Made while an engine runs, the ad network follows that engine's real time and draws its screens in it.
class LocalServices {
 public:
  // Analytics lines go to `analyticsPath` (empty: memory only).
  explicit LocalServices(const std::string& analyticsPath = "");
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  LocalAds ads;
  LocalAnalytics analytics;
  LocalPush push;
  LocalGameService gameService;
  // The backend's screen capture (the program sets it when it can draw).
  ScreenCapture captureScreen;
  // How the ad network's screens look (none: the network shows nothing on screen).
  LocalAdScreenLook adScreenLook;

 private:
  ServicePorts ports_;
  engine::Engine* engine_ = nullptr;
  engine::Event<>::Id frameHook_ = 0;
};

// The analytics file's name in the data folder.
inline constexpr char kAnalyticsFileName[] = "analytics.jsonl";

}  // namespace rebus
