/*
 * Prepares the analytics service when the component starts and logs the device's advertising id on
 * request. The steps after the dependency check run in its callback, and only the Available result
 * reaches the user id and collection steps.
 */
#include "services/analytics_init.h"

#include "engine/object.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/service_ports.h"

namespace rebus {

void AnalyticsInit::Start() {
  // The answer may come after the component is destroyed, so the callback keeps a weak reference
  // and starts the task only on a live, active component.
  engine::Weak<AnalyticsInit> self(this);
  Analytics().CheckDependencies([self](AnalyticsDependencies result) {
    if (result == AnalyticsDependencies::UpdateRequired) {
      platform::Log("analytics: an update of the service is required");
      platform::Log("need to show error ");
      if (AnalyticsInit* init = self.Get(); init && init->isActiveAndEnabled())
        init->StartTask(init->UpdateRequired());
      return;
    }
    if (result != AnalyticsDependencies::Available) return;
    platform::Log("analytics: the service is ready");
    AnalyticsPort& analytics = Analytics();
    const std::string device = platform::DeviceId();
    const std::string user = analytics.CurrentUserId();
    if (!user.empty() && user != device) {
      // The id is captured by value because the deletion may finish after this callback has
      // returned.
      analytics.DeleteCurrentUser([device] { Analytics().SetUserId(device); });
    }
    analytics.SetCollectionEnabled(true);
  });
}

engine::Task AnalyticsInit::UpdateRequired() {
  co_await engine::WaitSeconds(2.0);
}

void AnalyticsInit::GetAdsId() {
  auto answer = [](const std::string& id, bool tracking, const std::string& error) {
    platform::Logf("advertisingId {} {} {}", id, tracking ? "True" : "False", error);
  };
  if (requestAdvertisingId) {
    requestAdvertisingId(answer);
  } else {
    answer("", false, "no advertising identifier on this device");
  }
}

}  // namespace rebus
