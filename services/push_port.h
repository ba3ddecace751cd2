#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace rebus {

// A push notification the player opened.
struct PushNotification {
  std::string body;
  // The notification's additional data; nullopt when it carries none.
  std::optional<std::map<std::string, std::string>> additionalData;
};

// A change of this installation's push subscription.
struct PushSubscriptionChange {
  std::string userId;  // the push service's id of this installation
  bool subscribed = false;
};

// The push-notification service.
class PushPort {
 public:
  virtual ~PushPort() = default;

  // Starts the service with the application id; `opened` runs for every notification the player opens.
  virtual void Initialize(const std::string& appId, std::function<void(const PushNotification&)> opened) = 0;
  // Observes subscription changes.
  virtual void SetSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) = 0;
  // Asks the player for permission to receive notifications; `response` gets the answer.
  virtual void PromptForPermission(std::function<void(bool)> response) = 0;
};

}  // namespace rebus
