#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace rebus {

struct PushNotification;

// Remote push notifications: starts the push service with the application id (its own permission prompt
// off), keeps this installation's push user id, asks the player for permission, and acts on an opened
// notification: "givetousermonet" grants the coins it carries, "daily_rebus" opens the daily rebus once
// the player has solved a regular-mode rebus.
class PushNotifications : public engine::Component {
 public:
  // The push service's id of this installation; empty until the service reports a subscription.
  static std::string userID;
  // The player opened a notification that carried a reward or a daily-rebus mark.
  static bool rewardedNotification;
  // The coins carried by the last opened reward notification.
  static int reward;

  std::string appId;  // the push application id (a setting)
  // The mode selector is on screen, and what it does to start the daily rebus (set by the shell).
  std::function<bool()> modeSelectorPresent;
  std::function<void()> startDailyRebus;
  // Pays a notification's coins (the game flies them to the counter); unset: straight to the wallet.
  std::function<void(int amount)> grantCoins;

  // Initialises the service, observes subscription changes and asks for permission.
  void Start() override;
  // What an opened notification does.
  void HandleNotificationOpened(const PushNotification& notification);
};

// The coins of a "givetousermonet" value: the first run of digits with an optional leading minus
// ("-?[0-9]+"); 0 when there is none or it does not fit an int.
int PushRewardAmount(std::string_view value);

}  // namespace rebus
