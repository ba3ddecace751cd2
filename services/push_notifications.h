#pragma once

#include <string>

#include "engine/component.h"

namespace rebus {

// Starts the push service with the application id and keeps this installation's push user id.
class PushNotifications : public engine::Component {
 public:
  // The push service's id of this installation; empty until the service reports a subscription.
  static std::string userID;

  std::string appId;  // the push application id (a setting)

  // Initialises the service, observes subscription changes and asks for permission.
  void Start() override;
};

}  // namespace rebus
