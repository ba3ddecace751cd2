#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

namespace rebus {

// The analytics service's start-up: checks its dependencies; when the service is available it ties the
// analytics user to this device (deleting a signed-in user of another id first) and switches collection
// on. It can also ask the device for its advertising identifier.
class AnalyticsInit : public engine::Component {
 public:
  // Answers with the device's advertising id, whether tracking is allowed, and an error text (the desktop
  // has none: an empty id and an error).
  using AdvertisingIdAnswer =
      std::function<void(const std::string& id, bool tracking, const std::string& error)>;
  std::function<void(AdvertisingIdAnswer)> requestAdvertisingId;

  // Logs "advertisingId " + id + " " + tracking + " " + error.
  void GetAdsId();

 protected:
  void Start() override;

 private:
  engine::Task UpdateRequired();
};

}  // namespace rebus
