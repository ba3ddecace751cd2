/*
 * Drives the local ad network by hand with Step(seconds), so that loading, playing, paying and
 * closing happen at exact times without real waiting. The LocalAdNetwork tests use a bare LocalAds
 * and compare the order of its reports, gathered by Reports. The LocalAdScreenTest tests put the
 * same service behind a running headless scene and work it by tapping the ad screens. In both, a
 * test first sets the timing and what a load will answer, then shows an ad and moves time on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "services/local_ad_screen.h"
#include "services/local_ads.h"
#include "shell/ui/ad_network_screens.h"
#include "tests/services/services_fixture.h"

namespace rebus {
namespace {

using Seen = std::vector<std::string>;

// The network's reports in order.
struct Reports {
  // The handlers capture this, so the object has to stay at its address for as long as ads sends
  // reports. The tests declare it after ads and do not move it.
  explicit Reports(LocalAds& ads) {
    ads.videoAvailabilityChanged.Subscribe(
        [this](bool v) { seen.push_back(v ? "available" : "unavailable"); });
    ads.videoLoadFailed.Subscribe(
        [this](AdLoadError e) { seen.push_back(e == AdLoadError::NoFill ? "no fill" : "load error"); });
    ads.videoRewarded.Subscribe([this](const std::string& p) { seen.push_back("rewarded " + p); });
    ads.videoClosed.Subscribe([this] { seen.push_back("closed"); });
    ads.interstitialReady.Subscribe([this] { seen.push_back("inter ready"); });
    ads.interstitialLoadFailed.Subscribe([this] { seen.push_back("inter failed"); });
    ads.interstitialClosed.Subscribe([this] { seen.push_back("inter closed"); });
  }
  // Empties the list as it returns it, so the next check sees just what was reported since this
  // one.
  Seen Take() { return std::exchange(seen, {}); }
  Seen seen;
};

TEST(LocalAdNetwork, LoadsAVideoInTheBackgroundAfterItsDelay) {
  LocalAds ads;
  Reports reports(ads);
  // As the tests here show, the four numbers are seconds: the load delay of a video, its playing
  // time, the wait before an interstitial can be closed, and the pause before a failed video load
  // is tried again.
  ads.SetTiming({2, 0, 0, 5});
  ads.Start("7d1f0e3a");
  ads.SetVideoFill(AdFill::Fill);
  ads.Step(1.9);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable("Fortune"));
  EXPECT_TRUE(ads.videoLoading());
  ads.Step(0.1);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable("Fortune"));
  EXPECT_EQ(reports.Take(), (Seen{"available"}));
  // A shown video uses the loaded one up; the next one loads after it has closed.
  ads.ShowRewardedVideo("Fortune");
  // Ends the video at once, with its reward and its close. The 2 s load delay starts over from
  // here, so one second later there is still no video and after the second one there is.
  ASSERT_TRUE(ads.CompleteVideo());
  ads.Step(1);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.Step(1);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  EXPECT_EQ(reports.Take(), (Seen{"unavailable", "rewarded Fortune", "closed", "available"}));
}

TEST(LocalAdNetwork, ReportsNoFillAndLoadErrorsAndTriesAgainByItself) {
  LocalAds ads;
  Reports reports(ads);
  ads.SetTiming({1, 0, 0, 5});
  ads.Start("7d1f0e3a");
  ads.SetVideoFill(AdFill::NoFill);
  ads.Step(1);
  EXPECT_EQ(reports.Take(), (Seen{"no fill"}));
  // The retry pause is 5 s: nothing is reported at 4.9 s, and the next 0.1 s brings the second
  // answer.
  ads.Step(4.9);
  EXPECT_TRUE(reports.Take().empty());
  ads.Step(0.1);
  EXPECT_EQ(reports.Take(), (Seen{"no fill"}));
  // A changed fill setting does not wait for the 5 s retry. The new answer comes after the 1 s
  // load delay.
  ads.SetVideoFill(AdFill::Error);
  ads.Step(1);
  EXPECT_EQ(reports.Take(), (Seen{"load error"}));
  ads.SetVideoFill(AdFill::Fill);
  ads.Step(1);
  EXPECT_EQ(reports.Take(), (Seen{"available"}));
}

TEST(LocalAdNetwork, AFailedInterstitialLoadIsReportedInALaterStepSoReloadingOnFailureCannotRecurse) {
  LocalAds ads;
  Reports reports(ads);
  ads.Start("7d1f0e3a");
  // Asks for a new load from inside the failure report. If LoadInterstitial() reported its failure
  // directly, this handler would call itself without end; instead each step of 1/60 s brings
  // exactly one failure.
  ads.interstitialLoadFailed.Subscribe([&] { ads.LoadInterstitial(); });
  ads.SetInterstitialFill(AdFill::NoFill);
  ads.LoadInterstitial();
  EXPECT_TRUE(reports.Take().empty());
  ads.Step(1.0 / 60);
  EXPECT_EQ(reports.Take(), (Seen{"inter failed"}));
  ads.Step(1.0 / 60);
  EXPECT_EQ(reports.Take(), (Seen{"inter failed"}));
  // The handler has already asked for another load during the last failure, so the next step
  // answers it with the new setting.
  ads.SetInterstitialFill(AdFill::Fill);
  ads.Step(1.0 / 60);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST(LocalAdNetwork, AVideoPaysOnlyWhenItHasPlayedToTheEnd) {
  LocalAds ads;
  Reports reports(ads);
  ads.SetTiming({0, 5, 0, 5});
  ads.Start("7d1f0e3a");
  // Makes a video available at once, without a Step, and it is available again as soon as a shown
  // one has closed.
  ads.SetVideoAvailable(true);
  ads.ShowRewardedVideo("MonetReward");
  ads.Step(4.9);
  EXPECT_NEAR(*ads.videoSecondsLeft(), 0.1, 1e-9);
  // At 4.9 of 5 seconds the video has not paid, so the reports go from "unavailable" to "closed"
  // with no "rewarded" between them.
  ASSERT_TRUE(ads.CloseVideo());  // closed early
  EXPECT_EQ(reports.Take(), (Seen{"available", "unavailable", "closed", "available"}));

  ads.ShowRewardedVideo("MonetReward");
  // Reaching the end pays but does not close, unlike CompleteVideo(), which does both.
  ads.Step(5);
  EXPECT_TRUE(ads.videoPlayedToEnd());
  EXPECT_EQ(reports.Take(), (Seen{"unavailable", "rewarded MonetReward"}));
  ads.Step(10);  // the ended video waits for its close button; it pays once
  ASSERT_TRUE(ads.CloseVideo());
  EXPECT_EQ(reports.Take(), (Seen{"closed", "available"}));
}

TEST(LocalAdNetwork, ATimedInterstitialStaysUntilItsCloseButtonCanBeUsed) {
  LocalAds ads;
  Reports reports(ads);
  ads.SetTiming({0, 0, 3, 5});
  ads.Start("7d1f0e3a");
  ads.SetInterstitialAvailable(true);
  ads.LoadInterstitial();
  ads.ShowInterstitial("BetweenRebus");
  EXPECT_TRUE(ads.showingInterstitial());
  // Showing uses the loaded interstitial up, so it stops being ready while it is still on screen.
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.Step(2.9);
  // Refused at 2.9 of 3 seconds. The refusal sends no report, so the list below has a single
  // "inter closed".
  EXPECT_FALSE(ads.CloseInterstitial());
  ads.Step(0.1);
  EXPECT_TRUE(ads.CloseInterstitial());
  EXPECT_EQ(reports.Take(), (Seen{"inter ready", "inter closed"}));
}

TEST(LocalAdNetwork, FillSettingsHaveNames) {
  // Turns each setting into its name and back, so a name that only one of the two functions knows
  // fails here.
  for (AdFill fill : {AdFill::None, AdFill::Fill, AdFill::NoFill, AdFill::Error})
    EXPECT_EQ(AdFillFromName(AdFillName(fill)), fill);
  EXPECT_FALSE(AdFillFromName("maybe").has_value());
}

// The screens drawn with engine objects over the game.
class LocalAdScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    LoadScene([] {
      // A button of 7 by 12 units with no position set, lying under the ad. It would take the tap
      // at (0, 0) if the video card let taps through.
      engine::GameObject* button = engine::GameObject::Create("GameButton");
      button->AddComponent<engine::BoxCollider>(engine::Vec3(7, 12, 0.2f));
      button->AddComponent<engine::Button>();
    });
    services.ads.SetTiming({0, 5, 3, 5});
    // The service knows when an ad is up; this hook supplies the engine objects that show it. It
    // has to be set before an ad is shown for the lookups below to find anything.
    services.adScreenLook = ui::BuildAdNetworkScreens;
  }
  // Looks up a path below the root of the ad screens. A hidden screen comes back as null, so the
  // tests take null to mean "not shown".
  engine::GameObject* Screen(const char* path) {
    return engine::FindObject(std::string(kLocalAdScreenRoot) + "/" + path);
  }
};

TEST_F(LocalAdScreenTest, AVideoCoversTheGameWithACountdownAndASkipButtonThatPaysNothing) {
  int rewards = 0;
  services.ads.videoRewarded.Subscribe([&](const std::string&) { ++rewards; });
  services.ads.SetVideoAvailable(true);
  services.ads.ShowRewardedVideo("Fortune");
  headless.Frames(2);
  ASSERT_NE(Screen("Video"), nullptr);
  EXPECT_EQ(Screen("Video/Countdown")->GetComponent<engine::TextMesh>()->text, "Награда через 5 с");
  EXPECT_EQ(Screen("Video/Close")->GetComponent<engine::TextMesh>()->text, "Пропустить ✕");
  // A tap anywhere else lands on the video card, not on the game.
  EXPECT_EQ(headless.TapWorld(0, 0), Screen("Video"));
  // Skips the video with most of its 5 s still to run, hence no reward.
  headless.TapObject(Screen("Video/Close"));
  headless.Frames(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Screen("Video"), nullptr);  // hidden

  // No new SetVideoAvailable() is needed: closing the first video made the next one available.
  services.ads.ShowRewardedVideo("Fortune");
  // 5.1 s takes it just past its 5 s. The reward is paid here, and the later tap on the close
  // button must leave the count at 1.
  headless.Advance(5.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Screen("Video/Countdown")->GetComponent<engine::TextMesh>()->text, "Награда получена");
  EXPECT_EQ(Screen("Video/Close")->GetComponent<engine::TextMesh>()->text, "✕");
  headless.TapObject(Screen("Video/Close"));
  headless.Frames(1);
  EXPECT_EQ(Screen("Video"), nullptr);
  EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdScreenTest, TheInterstitialAndTheBannerHaveTheirOwnScreens) {
  services.ads.SetInterstitialAvailable(true);
  services.ads.LoadInterstitial();
  services.ads.ShowInterstitial("BetweenRebus");
  headless.Frames(2);
  ASSERT_NE(Screen("Interstitial"), nullptr);
  // Two frames after showing is far short of 3 s, so the button is there but the tap does nothing.
  // The same tap works after Advance(3).
  headless.TapObject(Screen("Interstitial/Close"));
  EXPECT_TRUE(services.ads.showingInterstitial()) << "not closable before 3 s";
  headless.Advance(3);
  headless.TapObject(Screen("Interstitial/Close"));
  headless.Frames(1);
  EXPECT_FALSE(services.ads.showingInterstitial());
  EXPECT_EQ(Screen("Interstitial"), nullptr);

  int clicks = 0;
  services.ads.bannerClicked.Subscribe([&] { ++clicks; });
  services.ads.LoadBanner(400, 60, BannerPosition::Bottom);
  headless.Frames(2);
  engine::GameObject* banner = Screen("Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_NEAR(banner->transform().position().y, -6.1f, 1e-4);  // along the bottom edge
  headless.TapObject(banner);
  EXPECT_EQ(clicks, 1);
  services.ads.HideBanner();
  headless.Frames(1);
  EXPECT_EQ(Screen("Banner"), nullptr);
}

}  // namespace
}  // namespace rebus
