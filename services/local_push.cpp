/*
 * Stores the callbacks handed over at start-up and calls them directly when a notification or
 * subscription change is injected. Each runs to its end before the injecting call returns.
 */
#include "services/local_push.h"

namespace rebus {

void LocalPush::Initialize(const std::string& appId, std::function<void(const PushNotification&)> opened) {
  initialized_ = true;
  appId_ = appId;
  opened_ = std::move(opened);
}

void LocalPush::SetSubscriptionObserver(std::function<void(const PushSubscriptionChange&)> observer) {
  observer_ = std::move(observer);
}

void LocalPush::PromptForPermission(std::function<void(bool)> response) {
  if (response) response(permission_);
}

bool LocalPush::InjectOpened(const PushNotification& notification) {
  // Initialize may have been given an empty callback, and calling an empty std::function throws.
  if (!initialized_ || !opened_) return false;
  opened_(notification);
  return true;
}

bool LocalPush::InjectSubscription(const PushSubscriptionChange& change) {
  if (!observer_) return false;
  observer_(change);
  return true;
}

}  // namespace rebus
