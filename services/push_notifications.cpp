/*
 * Connects the push service to the game. Start registers the open and subscription callbacks
 * before it asks for permission; an opened notification then goes through
 * HandleNotificationOpened, which reads its additional data and pays coins, starts the daily
 * rebus, or both. The user id, reward flag and amount are static, so they outlast the component
 * that set them.
 */
#include "services/push_notifications.h"

#include <cctype>
#include <charconv>

#include "core/coins.h"
#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "platform/log.h"
#include "services/analytics_events.h"
#include "services/push_port.h"
#include "services/service_ports.h"

namespace rebus {

std::string PushNotifications::userID;
bool PushNotifications::rewardedNotification = false;
int PushNotifications::reward = 0;

namespace {
bool IsDigit(char c) {
  // isdigit is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

int PushRewardAmount(std::string_view value) {
  size_t start = value.size();
  for (size_t i = 0; i < value.size(); ++i) {
    // A minus counts only when a digit follows it: in "a-b-25" the first minus is passed over and
    // the result is -25.
    if (IsDigit(value[i]) || (value[i] == '-' && i + 1 < value.size() && IsDigit(value[i + 1]))) {
      start = i;
      break;
    }
  }
  if (start == value.size()) return 0;
  // The first character is already accepted as a digit or a minus, so the scan goes on from the
  // next one.
  size_t end = start + 1;
  while (end < value.size() && IsDigit(value[end])) ++end;
  int amount = 0;
  // Parsing is bounded by the two pointers, as a string_view need not end in a null. A value too
  // large for int, such as "3000000000", reports an error and yields 0.
  const auto [ptr, error] = std::from_chars(value.data() + start, value.data() + end, amount);
  return error == std::errc() ? amount : 0;
}

void PushNotifications::Start() {
  // The service keeps this callback and may run it after the component is destroyed; the weak
  // handle then gives null and the notification is dropped.
  engine::Weak<PushNotifications> self(this);
  Push().Initialize(appId, [self](const PushNotification& notification) {
    if (PushNotifications* push = self.Get()) push->HandleNotificationOpened(notification);
  });
  // Captures nothing and writes only the static id, so it does not depend on this component
  // staying alive.
  Push().SetSubscriptionObserver([](const PushSubscriptionChange& change) {
    platform::Log("push subscription changed");
    userID = change.userId;
    platform::Logf("push user id: {}", userID);
    Analytics().LogEvent(AnalyticsSink::Custom, analytics_events::UserId(userID));
    platform::Logf("push subscribed: {}", change.subscribed);
  });
  Push().PromptForPermission([](bool granted) { platform::Logf("push permission: {}", granted); });
}

void PushNotifications::HandleNotificationOpened(const PushNotification& notification) {
  platform::Log(notification.body);
  if (!notification.additionalData) {
    platform::Log("[HandleNotificationOpened] Additional Data == null");
    return;
  }
  const auto& data = *notification.additionalData;
  if (auto it = data.find("givetousermonet"); it != data.end()) {
    reward = PushRewardAmount(it->second);
    rewardedNotification = true;
    // A zero or negative amount is still recorded above but pays nothing.
    if (reward > 0 && engine::Engine::Get().prefs() != nullptr) {
      if (grantCoins) {
        grantCoins(reward);
      } else {
        wallet::Grant(reward);
        // Counters are refreshed after the grant so that they show the new balance.
        for (Coins* counter : engine::FindObjectsOfType<Coins>()) counter->DisplayUpdatedCoins();
      }
      platform::Logf("push reward {} coins, balance {}", reward, wallet::Balance());
    }
  }
  // Checked apart from the coins, so one notification can do both. The flag is set even when the
  // mode cannot be started now.
  if (data.contains("daily_rebus")) {
    rewardedNotification = true;
    if (modeSelectorPresent && modeSelectorPresent()) {
      engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
      // A missing key and a stored 0 both count as locked.
      const bool unlocked = prefs && prefs->HasKey(keys::kOrigModeFirstTutorial) &&
                            prefs->GetInt(keys::kOrigModeFirstTutorial) != 0;
      if (unlocked) {
        if (startDailyRebus) startDailyRebus();
      } else {
        platform::Log("user haven't unlocked dailyRebus mode yet");
      }
    }
  }
}

}  // namespace rebus
