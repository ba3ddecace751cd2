#pragma once

#include "services/push_port.h"

namespace rebus {

// The desktop build's push service: nothing arrives by itself; the driver and tests inject notifications
// and subscription changes.
class LocalPush : public PushPort {
 public:
  void Initialize(const std::string& appId, std::function<void(const PushNotification&)> opened) override;
  void SetSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) override;
  void PromptForPermission(std::function<void(bool)> response) override;

  // Delivers a notification as if the player opened it; false when the service is not initialised.
  bool InjectOpened(const PushNotification& notification);
  // Reports a subscription change; false when nobody observes.
  bool InjectSubscription(const PushSubscriptionChange& change);
  // The answer PromptForPermission gives (true by default).
  void SetPermissionAnswer(bool granted) { permission_ = granted; }

  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

 private:
  bool initialized_ = false;
  std::string appId_;
  bool permission_ = true;
  std::function<void(const PushNotification&)> opened_;
  std::function<void(const PushSubscriptionChange&)> observer_;
};

}  // namespace rebus
