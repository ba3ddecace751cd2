#pragma once

#include <string>

#include "engine/event.h"

#include "services/ads_port.h"
#include "services/analytics_port.h"
#include "services/local_ads.h"
#include "services/local_analytics.h"
#include "services/local_push.h"
#include "services/push_port.h"

namespace engine {
class Engine;
}

namespace rebus {

// The outside services of this run. Game code reaches them through Ads(), Analytics() and Push().
struct ServicePorts {
  AdsPort* ads = nullptr;
  AnalyticsPort* analytics = nullptr;
  PushPort* push = nullptr;
};

// Installs the run's services (nullptr removes them); the caller keeps them alive while installed.
void InstallServicePorts(const ServicePorts* ports);

// The installed ad service; one that never has an ad when none is installed.
AdsPort& Ads();
// The installed analytics; one that drops every event when none is installed.
AnalyticsPort& Analytics();
// The installed push service; one that never delivers when none is installed.
PushPort& Push();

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

 private:
  ServicePorts ports_;
  engine::Engine* engine_ = nullptr;
  engine::Event<>::Id frameHook_ = 0;
};

// The analytics file's name in the data folder.
inline constexpr char kAnalyticsFileName[] = "analytics.jsonl";

}  // namespace rebus
