#pragma once

#include <span>
#include <string>
#include <string_view>

#include "services/analytics_port.h"

namespace rebus {

// One row of the table of analytics events: the name's pattern, where it goes and who sends it. In a
// pattern "{n}" stands for a decimal number, "{id}" for the push id (possibly empty) and "{name}" for a
// non-empty name; everything else is literal.
struct AnalyticsEventInfo {
  std::string_view pattern;
  AnalyticsSink sink;
  std::string_view sender;  // the component that sends it
  std::string_view when;
};

// Every analytics event the game sends.
std::span<const AnalyticsEventInfo> AnalyticsEventTable();
// The table row an event's name and sink belong to, or nullptr when the event is not in the table.
const AnalyticsEventInfo* FindAnalyticsEvent(std::string_view name, AnalyticsSink sink);
// Whether a name fits a pattern of the table.
bool MatchesAnalyticsPattern(std::string_view pattern, std::string_view name);

// The fixed names and the builders of the events the ads, rewards and services send.
namespace analytics_events {
inline constexpr char kWatchedRewardedAds[] = "User_watched_Rewarded_ADS";
inline constexpr char kWatchedFreeCoins[] = "User_watched_rewarded_ad_for_Free_25_Coins";
inline constexpr char kWatchedLevelComplete[] = "User_watched_rewarded_ad_for_Level_Complete";
inline constexpr char kWatchedDailyReward[] = "User_watched_rewarded_ad_for_Daily_Reward";
inline constexpr char kWatchedFortune[] = "User_watched_rewarded_ad_for_Fortune";
inline constexpr char kRateUsPressed[] = "Rate Us pressed";
inline constexpr char kWatchedInterstitial[] = "User watch Intertitial ADS";
inline constexpr char kWatchedSkipInterstitial[] = "User watch SkipInterstitial rewarded ADS";

// "User_won_in_fortune_" + coins.
std::string WonInFortune(int coins);
// "user ID " + push id.
std::string UserId(std::string_view pushId);
}  // namespace analytics_events

}  // namespace rebus
