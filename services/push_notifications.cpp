#include "services/push_notifications.h"

#include "platform/log.h"
#include "services/push_port.h"
#include "services/service_ports.h"

namespace rebus {

std::string PushNotifications::userID;

void PushNotifications::Start() {
  Push().Initialize(appId, [](const PushNotification& notification) {
    platform::Log(notification.body);
    if (!notification.additionalData) platform::Log("[HandleNotificationOpened] Additional Data == null");
  });
  Push().SetSubscriptionObserver([](const PushSubscriptionChange& change) {
    platform::Log("push subscription changed");
    userID = change.userId;
    platform::Logf("push user id: {}", userID);
    Analytics().LogEvent(AnalyticsSink::Custom, "user ID " + userID);
    platform::Logf("push subscribed: {}", change.subscribed);
  });
  Push().PromptForPermission([](bool granted) { platform::Logf("push permission: {}", granted); });
}

}  // namespace rebus
