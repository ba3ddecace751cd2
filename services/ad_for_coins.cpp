/*
 * Starts rewarded videos for four buttons, which differ only in the placement and analytics event
 * they pass to Watch. The result tells whether a video was started, not whether it was watched.
 */
#include "services/ad_for_coins.h"

#include "engine/game_object.h"
#include "services/ads_ai.h"
#include "services/analytics_events.h"
#include "services/service_ports.h"

namespace rebus {

void WatchAdForCoins::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

bool WatchAdForCoins::Watch(const char* placement, const char* event) {
  AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
  // Leaves before logging, so a press without an available video sends no event.
  if (ads == nullptr || !ads->RewardedAvailable(placement)) return false;
  Analytics().LogEvent(AnalyticsSink::Main, event);
  return ads->ShowRewarded(placement);
}

bool WatchAdForCoins::DoubleWinPressedGetFreeCoins() {
  return Watch("MonetReward", analytics_events::kWatchedFreeCoins);
}

bool WatchAdForCoins::DoubleWinPressedLevelComplete() {
  return Watch("DoubleWinLevelComplete", analytics_events::kWatchedLevelComplete);
}

bool WatchAdForCoins::DoubleWinPressedDailyChoise() {
  return Watch("OpenPictavo", analytics_events::kWatchedDailyReward);
}

bool WatchAdForCoins::DoubleWinPressedFortune() {
  return Watch("Fortune", analytics_events::kWatchedFortune);
}

}  // namespace rebus
