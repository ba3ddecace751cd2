/*
 * Spends every second count on one ad attempt through AdsAI and logs an event only when that
 * attempt is accepted.
 */
#include "services/ads_counter.h"

#include "platform/log.h"
#include "services/ads_ai.h"
#include "services/analytics_events.h"
#include "services/service_ports.h"

namespace rebus {

void AdsCounter::IncreaseCount() {
  if (!currentStage || currentStage() < 2) return;
  ++countToAds;
  platform::Logf("countToAds +1 {}", countToAds);
  if (countToAds < 2) return;
  // Reset before the attempt, so a count with no ad ready is spent and the next attempt needs two
  // more.
  countToAds = 0;
  platform::Log("we show ads!");
  AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
  if (ads == nullptr) return;
  if (ads->ShowInterstitial("BetweenRebus")) {
    Analytics().LogEvent(AnalyticsSink::Custom, analytics_events::kWatchedInterstitial);
  } else if (ads->ShowRewarded("SkipInterstitial")) {
    Analytics().LogEvent(AnalyticsSink::Custom, analytics_events::kWatchedSkipInterstitial);
  }
}

}  // namespace rebus
