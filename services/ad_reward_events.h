#pragma once

#include <array>
#include <string_view>

#include "engine/event.h"

namespace rebus {

// The rewarded placement names by index (`WatchAdForCoins.rewardVideoTypes`).
inline constexpr std::array<std::string_view, 7> kRewardVideoTypes = {
    "DefaultRewardVideo",     "MonetReward", "SkipInterstitial", "DoubleWin",
    "DoubleWinLevelComplete", "OpenPictavo", "Fortune"};

// The ads controller's events: a rewarded video was watched to the end for a placement.
struct AdRewardEvents {
  engine::Event<> OnDoubleDailyReceived;        // "OpenPictavo"
  engine::Event<> OnDoubleFortuneReceived;      // "Fortune"
  engine::Event<> OnDoubleLVLCompleteReceived;  // "DoubleWinLevelComplete"
  engine::Event<> OnFreeCoinsRewardReceived;    // "MonetReward"
  engine::Event<> OnWatchedAdToUnlockBox;       // "DoubleWin"
  engine::Event<> OnSkippedAdvertisement;       // "SkipInterstitial"
};

// The event a placement raises, or nullptr for a name not in the table (or empty).
engine::Event<>* RewardEventFor(AdRewardEvents& events, std::string_view placement);
// Raises the placement's event; false when the name raises nothing.
bool RaiseRewardEvent(AdRewardEvents& events, std::string_view placement);

}  // namespace rebus
