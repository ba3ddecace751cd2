/*
 * Checks the local ad service by itself, without an engine or a scene, along with the function
 * that turns a placement name into a reward event. The service raises its events inside the calls
 * that cause them, so each test can compare the recorded sequence straight after its calls. The
 * order in that sequence is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ad_reward_events.h"
#include "services/local_ads.h"

namespace {

// Records every service event in order, as the ads controller would see them.
struct Recorder {
  // A failed interstitial load is not subscribed to, so it leaves no entry in `seen`. The lambdas
  // hold `this`, so the recorder must stay in place while the service raises events.
  explicit Recorder(rebus::LocalAds& ads) {
    ads.videoOpened.Subscribe([this] { seen.push_back("opened"); });
    ads.videoRewarded.Subscribe([this](const std::string& p) { seen.push_back("rewarded " + p); });
    ads.videoClosed.Subscribe([this] { seen.push_back("closed"); });
    ads.videoShowFailed.Subscribe([this] { seen.push_back("show failed"); });
    ads.videoAvailabilityChanged.Subscribe(
        [this](bool v) { seen.push_back(v ? "available" : "unavailable"); });
    ads.interstitialReady.Subscribe([this] { seen.push_back("inter ready"); });
    ads.interstitialClosed.Subscribe([this] { seen.push_back("inter closed"); });
    ads.interstitialShowFailed.Subscribe([this] { seen.push_back("inter show failed"); });
  }
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST(LocalAds, ByDefaultNothingIsAvailableAndShowingFails) {
  rebus::LocalAds ads;
  Recorder rec(ads);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable("MonetReward"));
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.ShowRewardedVideo("MonetReward");
  // With nothing available this load adds no entry: it does not report an interstitial as ready,
  // and the show after it fails.
  ads.LoadInterstitial();
  ads.ShowInterstitial();
  EXPECT_EQ(rec.seen, (Seen{"show failed", "inter show failed"}));
  // With no video on screen there is nothing to complete, and the call says so by returning false.
  EXPECT_FALSE(ads.CompleteVideo());
}

// Both videos go through the same steps, except that "rewarded DoubleWin" comes between opened and
// closed for the first and has no counterpart for the skipped one.
TEST(LocalAds, CompletedVideoRewardsItsPlacementSkippedDoesNot) {
  rebus::LocalAds ads;
  Recorder rec(ads);
  ads.SetVideoAvailable(true);
  ads.ShowRewardedVideo("DoubleWin");
  EXPECT_EQ(ads.showingVideo(), "DoubleWin");
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // one video on screen at a time
  EXPECT_TRUE(ads.CompleteVideo());
  ads.ShowRewardedVideo("Fortune");
  EXPECT_TRUE(ads.SkipVideo());
  // A shown video uses up the loaded one; the next one loads once it has closed.
  EXPECT_EQ(rec.seen, (Seen{"available", "unavailable", "opened", "rewarded DoubleWin", "closed", "available",
                            "unavailable", "opened", "closed", "available"}));
  EXPECT_EQ(ads.shownVideos(), (Seen{"DoubleWin", "Fortune"}));
  EXPECT_FALSE(ads.showingVideo().has_value());
}

// An override holds for its own placement only and is lifted with `nullopt`. "Fortune" then
// follows the general setting again, which is true here.
TEST(LocalAds, PlacementOverrideWinsOverGeneralAvailability) {
  rebus::LocalAds ads;
  ads.SetVideoAvailable(true);
  ads.SetPlacementAvailable("Fortune", false);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable("Fortune"));
  EXPECT_TRUE(ads.IsRewardedVideoAvailable("MonetReward"));
  ads.SetPlacementAvailable("Fortune", std::nullopt);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable("Fortune"));
}

TEST(LocalAds, PendingInterstitialLoadFillsWhenAvailableAndReloadOnCloseDoesNotLoop) {
  rebus::LocalAds ads;
  Recorder rec(ads);
  // A listener that reloads after every close or failure, as the ads controller does.
  ads.interstitialClosed.Subscribe([&] { ads.LoadInterstitial(); });
  // If an unfilled load reported a failure at once, this listener would load again without end.
  // The load must stay pending instead.
  ads.interstitialLoadFailed.Subscribe([&] { ads.LoadInterstitial(); });
  ads.LoadInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.SetInterstitialAvailable(true);
  EXPECT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial("BetweenRebus");
  EXPECT_TRUE(ads.IsInterstitialReady());  // reloaded after closing
  // Takes away the interstitial that was already loaded, not just future ones.
  ads.SetInterstitialAvailable(false);
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_EQ(ads.shownInterstitials(), (Seen{"BetweenRebus"}));
  // The recorder subscribed before the reloading listener, so the close is noted ahead of the
  // ready event that the reload raises.
  EXPECT_EQ(rec.seen, (Seen{"inter ready", "inter closed", "inter ready"}));
}

// Names have to match exactly, including case: "MonetReward" raises the coins event while
// "monetreward" raises none. The return value tells whether an event was raised.
TEST(AdRewardEvents, EachPlacementRaisesItsOwnEventUnknownNamesNone) {
  rebus::AdRewardEvents events;
  std::vector<std::string> raised;
  events.OnDoubleDailyReceived.Subscribe([&] { raised.push_back("daily"); });
  events.OnDoubleFortuneReceived.Subscribe([&] { raised.push_back("fortune"); });
  events.OnDoubleLVLCompleteReceived.Subscribe([&] { raised.push_back("level"); });
  events.OnFreeCoinsRewardReceived.Subscribe([&] { raised.push_back("coins"); });
  events.OnWatchedAdToUnlockBox.Subscribe([&] { raised.push_back("unlock"); });
  events.OnSkippedAdvertisement.Subscribe([&] { raised.push_back("skipped"); });

  const struct {
    const char* placement;
    bool raises;
    const char* event;
  } cases[] = {
      {"OpenPictavo", true, "daily"},
      {"Fortune", true, "fortune"},
      {"DoubleWinLevelComplete", true, "level"},
      {"MonetReward", true, "coins"},
      {"DoubleWin", true, "unlock"},
      {"SkipInterstitial", true, "skipped"},
      {"DefaultRewardVideo", false, ""},
      {"", false, ""},
      {"monetreward", false, ""},
  };
  for (const auto& c : cases) {
    raised.clear();
    EXPECT_EQ(rebus::RaiseRewardEvent(events, c.placement), c.raises) << c.placement;
    EXPECT_EQ(raised, c.raises ? Seen{c.event} : Seen{}) << c.placement;
  }
}

}  // namespace
