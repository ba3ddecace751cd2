/*
 * Maps a placement name to its reward event and raises it. Names are matched exactly, including
 * case.
 */
#include "services/ad_reward_events.h"

namespace rebus {

engine::Event<>* RewardEventFor(AdRewardEvents& events, std::string_view placement) {
  if (placement == "OpenPictavo") return &events.OnDoubleDailyReceived;
  if (placement == "Fortune") return &events.OnDoubleFortuneReceived;
  if (placement == "DoubleWinLevelComplete") return &events.OnDoubleLVLCompleteReceived;
  if (placement == "MonetReward") return &events.OnFreeCoinsRewardReceived;
  if (placement == "DoubleWin") return &events.OnWatchedAdToUnlockBox;
  if (placement == "SkipInterstitial") return &events.OnSkippedAdvertisement;
  // "DefaultRewardVideo" ends up here too: it's listed in kRewardVideoTypes but has no event, so
  // RaiseRewardEvent returns false for it.
  return nullptr;
}

bool RaiseRewardEvent(AdRewardEvents& events, std::string_view placement) {
  engine::Event<>* event = RewardEventFor(events, placement);
  if (event == nullptr) return false;
  event->Invoke();
  return true;
}

}  // namespace rebus
