/*
 * Holds the table of analytics events and checks event names against it. A lookup walks the rows
 * in order, compares the sink first and then matches the name against the row's pattern with a
 * recursive matcher that backtracks over the placeholders. The builders at the end compose names
 * with a variable part, and their fixed text has to stay in step with the table, or the lookup
 * finds no row for them.
 */
#include "services/analytics_events.h"

#include <array>
#include <cctype>

namespace rebus {

namespace {

using enum AnalyticsSink;

// The lookup returns the first row that fits, so a pattern that also covers a later row's names
// would hide that row within the same sink. MatchFrom interprets the placeholder kinds; a kind
// other than n or id accepts any non-empty text.
constexpr std::array kTable = {
    AnalyticsEventInfo{"User_won_in_fortune_{n}", Main, "WheelControllerNew",
                       "the fortune wheel pays a prize"},
    AnalyticsEventInfo{"User_watched_Rewarded_ADS", Main, "AdsAI", "coin-panel video request, odd requests"},
    AnalyticsEventInfo{"User_watched_rewarded_ad_for_Free_25_Coins", Main, "WatchAdForCoins",
                       "free-coins video button"},
    AnalyticsEventInfo{"User_watched_rewarded_ad_for_Level_Complete", Main, "WatchAdForCoins",
                       "level-complete double-win button"},
    AnalyticsEventInfo{"User_watched_rewarded_ad_for_Daily_Reward", Main, "WatchAdForCoins",
                       "daily-reward double-win button"},
    AnalyticsEventInfo{"User_watched_rewarded_ad_for_Fortune", Main, "WatchAdForCoins",
                       "wheel double-win button"},
    AnalyticsEventInfo{"user_entered_original_mode", Main, "ModeSelector",
                       "the player enters the regular mode"},
    AnalyticsEventInfo{"user_entered_4card_mode", Main, "ModeSelector", "the player enters the box mode"},
    AnalyticsEventInfo{"user_entered_daily_rebus", Main, "ModeSelector", "the player enters the daily rebus"},
    AnalyticsEventInfo{"user_started_stage_{n}", Main, "MapController", "a stage is opened on the map"},
    AnalyticsEventInfo{"User_unlocked_new_stage_{name}", Main, "MapController", "a new stage is unlocked"},
    AnalyticsEventInfo{"UserID_{id}_number_of_mistakes_in_rebus_{n}_pictavo_number_{n}_number_of_rebus_{n}",
                       Main, "NewGameManager", "a regular-mode rebus is solved for the first time"},
    AnalyticsEventInfo{"UserID_{id}_score_in_rebus_{n}_pictavo_number_{n}_number_of_rebus_{n}", Main,
                       "NewGameManager", "same moment, after the previous event"},
    AnalyticsEventInfo{"Number_of_completed_rebus_by_User_{n}", Main, "NewGameManager", "same moment"},
    AnalyticsEventInfo{"level_complete", Main, "NewGameManager",
                       "same moment, with the parameter \"level_complete\" = total solved"},
    AnalyticsEventInfo{"User_used_hint_Show_first_letter", Main, "NewGameManager",
                       "first-letter hint bought with coins"},
    AnalyticsEventInfo{"User_used_free_hint_Show_first_letter", Main, "NewGameManager",
                       "first-letter hint taken from free hints"},
    AnalyticsEventInfo{"User_used_hint_Show_full_word", Main, "NewGameManager",
                       "whole-word hint bought with coins"},
    AnalyticsEventInfo{"User_used_free_hint_Show_full_word", Main, "NewGameManager",
                       "whole-word hint taken from free hints"},
    AnalyticsEventInfo{"User_used_hint_Brain", Main, "NewGameManager", "brain hint bought with coins"},
    AnalyticsEventInfo{"User_used_free_hint_Brain", Main, "NewGameManager",
                       "brain hint taken from free hints"},
    AnalyticsEventInfo{"User_completed_daily_rebus_{n}-{n}-{n}", Main, "daily rebus controller",
                       "a daily rebus is solved"},
    AnalyticsEventInfo{"User_done_daily_rebus", Main, "ServerController",
                       "today's daily rebus is reported done"},
    AnalyticsEventInfo{"User_done_daily_rebus_by_date", Main, "ServerController",
                       "a past day's rebus is reported done"},
    AnalyticsEventInfo{"Rate Us pressed", Custom, "AdsAI", "the rate button opens the store page"},
    AnalyticsEventInfo{"User watch Intertitial ADS", Custom, "AdsCounter",
                       "the interstitial counter shows an interstitial"},
    AnalyticsEventInfo{"User watch SkipInterstitial rewarded ADS", Custom, "AdsCounter",
                       "the interstitial counter shows its fallback video"},
    AnalyticsEventInfo{"user ID {id}", Custom, "PushNotifications",
                       "the push service reports a subscription change"},
    AnalyticsEventInfo{
        "User Log in", Social, "MapController",
        "the regular-mode map starts with the social kit initialised, or the game is hidden or shown"},
};

bool IsDigit(char c) {
  // std::isdigit is undefined for negative values other than EOF, and a plain char may be
  // negative; hence the cast.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Matches pattern[p..] against name[n..]; placeholders may take any length, so the rest is tried for each.
bool MatchFrom(std::string_view pattern, std::string_view name) {
  // Both must end together: user_started_stage_12x fails because {n} can take 1 or 12 but leaves
  // text behind.
  if (pattern.empty()) return name.empty();
  if (pattern.front() != '{') {
    return !name.empty() && name.front() == pattern.front() && MatchFrom(pattern.substr(1), name.substr(1));
  }
  const size_t close = pattern.find('}');
  const std::string_view kind = pattern.substr(1, close - 1);
  const std::string_view rest = pattern.substr(close + 1);
  // Only an id may be empty, so "user ID " with nothing after it still fits its row.
  const size_t minimum = kind == "id" ? 0 : 1;
  // Shorter takes are tried first: in a name starting UserID_a_b_score the id fails as empty, as a
  // and as a_ before a_b lets the rest match.
  for (size_t take = minimum; take <= name.size(); ++take) {
    const std::string_view part = name.substr(0, take);
    // Checking the last character is enough, as the shorter takes already passed; a non-digit ends
    // the loop because every longer take would contain it. For 5-12-2024 against {n}-{n}-{n}, the
    // first number takes 5, the second 12 and the third 2024.
    if (kind == "n" && take > 0 && !IsDigit(part.back())) break;
    if (MatchFrom(rest, name.substr(take))) return true;
  }
  return false;
}

}  // namespace

std::span<const AnalyticsEventInfo> AnalyticsEventTable() {
  return kTable;
}

bool MatchesAnalyticsPattern(std::string_view pattern, std::string_view name) {
  return MatchFrom(pattern, name);
}

// The pointer refers to the static table, so it stays valid and must not be freed. The sink is
// part of the key: "Rate Us pressed" is found for Custom, while asking for it with Main gives
// nullptr.
const AnalyticsEventInfo* FindAnalyticsEvent(std::string_view name, AnalyticsSink sink) {
  for (const AnalyticsEventInfo& info : kTable) {
    if (info.sink == sink && MatchesAnalyticsPattern(info.pattern, name)) return &info;
  }
  return nullptr;
}

namespace analytics_events {

// Expects a non-negative amount: 25 gives User_won_in_fortune_25, while a minus sign would not fit
// {n}.
std::string WonInFortune(int coins) {
  return "User_won_in_fortune_" + std::to_string(coins);
}

std::string UserId(std::string_view pushId) {
  return "user ID " + std::string(pushId);
}

}  // namespace analytics_events

}  // namespace rebus
