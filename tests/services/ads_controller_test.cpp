/*
 * Runs the ads controller and the components around it in a headless scene, with a local ad
 * service that the tests steer by hand. A test makes a video or interstitial available, triggers a
 * request, then ends the video with `CompleteVideo` or `SkipVideo`. The outcome is read from the
 * reward events, the service's lists of what it showed, the preferences and the analytics events.
 * `TakeEvents` and `TakeLog` empty what they return, so a call whose result is ignored only clears
 * earlier entries. Parts that work on a timer move on only when the test advances the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "platform/device.h"
#include "services/ad_button_state_changer.h"
#include "services/ad_button_updater.h"
#include "services/ad_for_coins.h"
#include "services/ads_ai.h"
#include "services/ads_counter.h"
#include "services/banners.h"
#include "services/interstitial_rules.h"
#include "tests/services/services_fixture.h"

namespace rebus {
namespace {

using Names = std::vector<std::string>;

// Counts the controller's reward events by name.
struct RewardCount {
  // The subscriptions hold `this` and are not undone here, so the object must stay where it was
  // built and must outlive the last reward raised in the test.
  explicit RewardCount(AdsAI& ads) {
    ads.events.OnDoubleDailyReceived.Subscribe([this] { seen.push_back("daily"); });
    ads.events.OnDoubleFortuneReceived.Subscribe([this] { seen.push_back("fortune"); });
    ads.events.OnDoubleLVLCompleteReceived.Subscribe([this] { seen.push_back("level"); });
    ads.events.OnFreeCoinsRewardReceived.Subscribe([this] { seen.push_back("coins"); });
    ads.events.OnWatchedAdToUnlockBox.Subscribe([this] { seen.push_back("unlock"); });
    ads.events.OnSkippedAdvertisement.Subscribe([this] { seen.push_back("skipped"); });
  }
  Names seen;
};

class AdsControllerTest : public ServicesTest {
 protected:
  void SetUp() override { LoadScene(); }
};

// The controller asks for an interstitial as soon as it starts. Nothing is available then, so the
// load stays open until the test provides one.
TEST_F(AdsControllerTest, StartsTheServiceWithTheKeyInTheFirstSceneAndKeepsAnInterstitialLoaded) {
  EXPECT_TRUE(services.ads.started());
  EXPECT_EQ(services.ads.appKey(), "7d1f0e3a");
  EXPECT_EQ(AdsAI::instanse, &Ads());
  services.ads.SetInterstitialAvailable(true);  // the pending load fills
  EXPECT_TRUE(Ads().InterstitialReady());
  // Showing runs through to the close within this call, and the close makes the controller load
  // again. That is why the next check finds an interstitial ready without any frame in between.
  Ads().ShowInter();
  EXPECT_TRUE(Ads().InterstitialReady()) << "the next one is loaded after the close";
  const Names log = TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "ads closed event"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "InterstitialAdReadyEvent"), log.end());
  EXPECT_EQ(services.ads.shownInterstitials(), Names{""});
}

// Each row is a full round: show, watch to the end, compare. The last two placements are rewarded
// by the service as well, but no reward event belongs to them, so the list must stay empty.
TEST_F(AdsControllerTest, EveryPlacementRaisesItsEventOncePerWatchedVideo) {
  RewardCount count(Ads());
  services.ads.SetVideoAvailable(true);
  const struct {
    const char* placement;
    const char* event;
  } table[] = {{"OpenPictavo", "daily"},        {"Fortune", "fortune"},   {"DoubleWinLevelComplete", "level"},
               {"MonetReward", "coins"},        {"DoubleWin", "unlock"},  {"SkipInterstitial", "skipped"},
               {"DefaultRewardVideo", nullptr}, {"BetweenRebus", nullptr}};
  for (const auto& row : table) {
    // Without this the comparison would also see the events of earlier rows.
    count.seen.clear();
    ASSERT_TRUE(Ads().ShowRewarded(row.placement)) << row.placement;
    ASSERT_TRUE(services.ads.CompleteVideo());
    EXPECT_EQ(count.seen, row.event ? Names{row.event} : Names{}) << row.placement;
  }
}

TEST_F(AdsControllerTest, RepeatedLateAndDoubleTappedRewardsArePaidOnce) {
  RewardCount count(Ads());
  services.ads.SetVideoAvailable(true);
  // A double tap asks for one video.
  EXPECT_TRUE(Ads().ShowRewarded("MonetReward"));
  // The first video is still on screen, so the second tap is turned down and the service gets no
  // second request.
  EXPECT_FALSE(Ads().ShowRewarded("MonetReward"));
  EXPECT_EQ(services.ads.shownVideos().size(), 1u);
  // The service reports the reward twice.
  ASSERT_TRUE(services.ads.CompleteVideo());
  // Raises the service's event directly, as a duplicate report would. The reward was already paid
  // by CompleteVideo, so the count stays at one.
  services.ads.videoRewarded.Invoke("MonetReward");
  EXPECT_EQ(count.seen, Names{"coins"});

  // The reward arrives after the close (some networks do this): still paid, once.
  count.seen.clear();
  ASSERT_TRUE(Ads().ShowRewarded("DoubleWin"));
  // Closes the video with no reward. The close alone must not cancel the claim, or the late report
  // below would go unpaid; the report after that finds the claim used up.
  services.ads.SkipVideo();
  EXPECT_TRUE(count.seen.empty());
  services.ads.videoRewarded.Invoke("DoubleWin");
  services.ads.videoRewarded.Invoke("DoubleWin");
  EXPECT_EQ(count.seen, Names{"unlock"});

  // A video shown by asking the service directly (the regular mode does) pays once as well.
  count.seen.clear();
  // Goes past `ShowRewarded`, so paying once cannot depend on that method having been called.
  services.ads.ShowRewardedVideo("DoubleWinLevelComplete");
  services.ads.CompleteVideo();
  services.ads.videoRewarded.Invoke("DoubleWinLevelComplete");
  EXPECT_EQ(count.seen, Names{"level"});

  // A reward nobody asked for pays nothing.
  count.seen.clear();
  // The videos shown before have all been settled, so this report has no claim to match, even
  // though "MonetReward" was paid earlier in the test.
  services.ads.videoRewarded.Invoke("MonetReward");
  EXPECT_TRUE(count.seen.empty());
}

TEST_F(AdsControllerTest, AvailabilityChangesAreNotedAndAVideoClosedEarlyPaysNothing) {
  RewardCount count(Ads());
  int closes = 0;
  Ads().OnRewardedVideoClosed.Subscribe([&] { ++closes; });
  EXPECT_FALSE(Ads().AdVideoLoaded);
  services.ads.SetVideoAvailable(true);
  EXPECT_TRUE(Ads().AdVideoLoaded);
  Ads().ShowRewarded("Fortune");
  services.ads.SkipVideo();
  EXPECT_TRUE(count.seen.empty());
  // The close is passed on although nothing was paid, so listeners can tell the end of a video
  // from a reward.
  EXPECT_EQ(closes, 1);
}

// The counter runs 0, 1, 2 and then shows. With level 3 and minimum 3, a count of 0 becomes 1 and
// 1 becomes 2. At 2 a ready interstitial is shown and the count returns to 0. The minimum itself
// counts, a lower number or a missing connection leaves the count alone, and `changed` is true
// just where the count moved. Readiness matters only at the third step: from 1 the count reaches 2
// without it.
TEST(InterstitialRules, EveryThirdCompletedLevelFromTheMinimumShowsAReadyInterstitial) {
  const struct {
    int number, minimum;
    bool online;
    int watched;
    bool ready;
    InterstitialStep step;
  } cases[] = {
      {2, 3, true, 2, true, {2, false, false}},   // below the minimum stage or box
      {5, 3, false, 2, true, {2, false, false}},  // offline
      {3, 3, true, 0, true, {1, false, true}},
      {3, 3, true, 1, false, {2, false, true}},
      {4, 3, true, 2, true, {0, true, true}},
      {4, 3, true, 2, false, {2, false, false}},  // stays at 2: the next level tries again
  };
  for (const auto& c : cases) {
    const InterstitialStep step = StepInterstitialCounter(c.number, c.minimum, c.online, c.watched, c.ready);
    EXPECT_EQ(step.adsWatched, c.step.adsWatched) << c.number << " " << c.watched;
    EXPECT_EQ(step.show, c.step.show) << c.number << " " << c.watched;
    EXPECT_EQ(step.changed, c.step.changed) << c.number << " " << c.watched;
  }
}

TEST_F(AdsControllerTest, TheBoxModeCounterShowsTheThirdSolveFromBoxThree) {
  services.ads.SetInterstitialAvailable(true);
  // Five solves would be enough for a show if they counted, but box 2 lies below the minimum of 3.
  for (int solve = 0; solve < 5; ++solve) Ads().CountCompletedLevel(2, 3);
  // Checks for the key and not for 0, because a stored 0 would mean that the counter had been
  // written.
  EXPECT_FALSE(prefs().HasKey("adsWatched")) << "boxes 1 and 2 count nothing";
  // From here the count goes 1, 2 and back to 0; the return value tells whether this call showed
  // the interstitial.
  EXPECT_FALSE(Ads().CountCompletedLevel(3, 3));
  EXPECT_FALSE(Ads().CountCompletedLevel(3, 3));
  EXPECT_TRUE(Ads().CountCompletedLevel(3, 3));
  EXPECT_EQ(prefs().GetInt("adsWatched"), 0);
  EXPECT_EQ(services.ads.shownInterstitials().size(), 1u);
}

// `countAds` decides the path: the first and third requests are odd and the second is even, and
// only an odd request that finds a video sends the analytics event. `setSpriteTouch` is switched
// off by a request and has to come back on, whether or not a video was shown.
TEST_F(AdsControllerTest, TheCoinPanelRequestAlternatesItsPathsAndSendsTheEventOnOddRequests) {
  engine::GameObject* panel = engine::GameObject::Create("CoinPanel");
  engine::GameObject::Create("ADSBtn", panel);
  engine::GameObject::Create("OffVideo", panel)->SetActive(false);
  std::vector<bool> touch;
  Ads().setSpriteTouch = [&](bool on) { touch.push_back(on); };
  services.ads.SetVideoAvailable(true);
  // Drops the events sent while the scene was loading, so the comparison below sees this request
  // alone.
  TakeEvents();

  Ads().RequestCoinPanelVideo(panel);  // 1: odd
  EXPECT_EQ(services.ads.showingVideo(), "MonetReward");
  EXPECT_FALSE(panel->Find("ADSBtn")->activeSelf());
  EXPECT_TRUE(panel->Find("OffVideo")->activeSelf());
  EXPECT_EQ(TakeEvents(), Names{"main:User_watched_Rewarded_ADS"});
  services.ads.CompleteVideo();
  EXPECT_EQ(touch, (std::vector<bool>{false, true}));  // back on when the video has closed

  Ads().RequestCoinPanelVideo(panel);  // 2: even, no event
  EXPECT_TRUE(TakeEvents().empty());
  // The video on screen has used up the loaded one, and the next is loaded only after the close.
  EXPECT_FALSE(Ads().AdVideoLoaded);
  services.ads.CompleteVideo();
  EXPECT_EQ(Ads().countAds, 3);

  services.ads.SetVideoAvailable(false);
  Ads().RefreshCoinPanel(panel);  // "loading" is the scene's name: nothing changes here
  touch.clear();
  Ads().RequestCoinPanelVideo(panel);  // 3: none available
  // With no video there is no close to wait for, so touch goes off and on again within the request
  // itself.
  EXPECT_EQ(touch, (std::vector<bool>{false, true}));
  // Still the two videos from before: the third request showed nothing.
  EXPECT_EQ(services.ads.shownVideos().size(), 2u);
}

TEST_F(AdsControllerTest, RateBannerAndLinks) {
  TakeEvents();
  Ads().rateMe();
  EXPECT_EQ(services.ads.openedLinks(), Names{"https://example.com/store/rebus"});
  EXPECT_EQ(TakeEvents(), Names{"custom:Rate Us pressed"});
  // Loading and showing are separate states. A loaded banner stays hidden until ShowBanner, and
  // HideBanner takes it off the screen again.
  Ads().LoadBannerCall();
  EXPECT_TRUE(services.ads.isBannerLoaded());
  EXPECT_FALSE(services.ads.isBannerVisible()) << "hidden at once after loading";
  Ads().ShowBanner();
  EXPECT_TRUE(services.ads.isBannerVisible());
  Ads().HideBanner();
  EXPECT_FALSE(services.ads.isBannerVisible());
}

// Each press is tried without a video and then with one. The first must have no effect at all, not
// even an event. With a video, the event goes out on the press, while the video is still on
// screen.
TEST_F(AdsControllerTest, TheVideoButtonsAskForTheirPlacementAndSendTheirEvent) {
  auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<WatchAdForCoins>();
  const struct {
    bool (WatchAdForCoins::*press)();
    const char* placement;
    const char* event;
  } table[] = {
      {&WatchAdForCoins::DoubleWinPressedGetFreeCoins, "MonetReward",
       "main:User_watched_rewarded_ad_for_Free_25_Coins"},
      {&WatchAdForCoins::DoubleWinPressedLevelComplete, "DoubleWinLevelComplete",
       "main:User_watched_rewarded_ad_for_Level_Complete"},
      {&WatchAdForCoins::DoubleWinPressedDailyChoise, "OpenPictavo",
       "main:User_watched_rewarded_ad_for_Daily_Reward"},
      {&WatchAdForCoins::DoubleWinPressedFortune, "Fortune", "main:User_watched_rewarded_ad_for_Fortune"},
  };
  for (const auto& row : table) {
    services.ads.SetVideoAvailable(false);
    TakeEvents();
    // `press` is a pointer to a member function, so each row calls its own button method on the
    // same component.
    EXPECT_FALSE((buttons->*row.press)()) << "no video: nothing happens";
    EXPECT_TRUE(TakeEvents().empty());
    services.ads.SetVideoAvailable(true);
    EXPECT_TRUE((buttons->*row.press)());
    EXPECT_EQ(services.ads.showingVideo(), row.placement);
    EXPECT_EQ(TakeEvents(), Names{row.event});
    // Ends the video so that the next row can show its own; only one can be on screen at a time.
    services.ads.SkipVideo();
  }
}

// From stage 2 on, every second count asks for an ad. An interstitial comes first, and a
// "SkipInterstitial" video takes its place when none is ready.
TEST_F(AdsControllerTest, TheInGameCounterShowsAnInterstitialOrElseASkipVideo) {
  auto* counter = engine::GameObject::Create("Counter")->AddComponent<AdsCounter>();
  int stage = 1;
  // Captures the local variable by reference, so the change to stage 2 below reaches the counter
  // without setting it up again.
  counter->currentStage = [&] { return stage; };
  headless.Frames(1);
  counter->IncreaseCount();
  counter->IncreaseCount();
  EXPECT_EQ(counter->countToAds, 0) << "stage 1 counts nothing";
  stage = 2;
  services.ads.SetInterstitialAvailable(true);
  TakeEvents();
  counter->IncreaseCount();
  EXPECT_TRUE(services.ads.shownInterstitials().empty());
  counter->IncreaseCount();
  EXPECT_EQ(services.ads.shownInterstitials(), Names{"BetweenRebus"});
  EXPECT_EQ(TakeEvents(), Names{"custom:User watch Intertitial ADS"});

  services.ads.SetInterstitialAvailable(false);
  services.ads.SetVideoAvailable(true);
  // The show above started the count afresh: once more the first call shows nothing and the second
  // brings the ad.
  counter->IncreaseCount();
  counter->IncreaseCount();
  EXPECT_EQ(services.ads.showingVideo(), "SkipInterstitial");
  EXPECT_EQ(TakeEvents(), Names{"custom:User watch SkipInterstitial rewarded ADS"});
}

// --- the looks of the ad buttons ---

class AdButtonTest : public ServicesTest {
 protected:
  void SetUp() override {
    LoadScene([] {
      engine::GameObject* button = engine::GameObject::Create("AdButton");
      auto* changer = button->AddComponent<AdButtonStateChanger>();
      changer->BTN = button->AddComponent<engine::Button>();
      changer->ActiveBTNImage = engine::GameObject::Create("Active", button);
      changer->LoadingAdBTNImage = engine::GameObject::Create("Loading", button);
      changer->UnactiveBTNImage = engine::GameObject::Create("Unactive", button);
    });
    // Looked up only after LoadScene has returned, because the callback above is what creates the
    // button.
    updater = engine::FindObjectOfType<AdButtonUpdater>();
    button = engine::FindObject("AdButton");
  }
  // Names the first active child in the order Active, Loading, Unactive, or "none" if all are off.
  // If two were on at once, only the earlier one would be reported.
  std::string Look() {
    for (const char* look : {"Active", "Loading", "Unactive"}) {
      if (button->Find(look)->activeSelf()) return look;
    }
    return "none";
  }
  AdButtonUpdater* updater = nullptr;
  engine::GameObject* button = nullptr;
};

// Offline gives "Unactive", online without a video "Loading", and online with a video "Active".
// The button reacts to clicks in the last state but not in the first, and polling stops once a
// video is there.
TEST_F(AdButtonTest, TheLookFollowsTheConnectionAndTheVideoOnceASecond) {
  platform::SetNetworkOverride(false);
  headless.Advance(1.0);
  EXPECT_EQ(Look(), "Unactive");
  EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
  platform::SetNetworkOverride(true);
  headless.Advance(1.0);
  EXPECT_EQ(Look(), "Loading");
  services.ads.SetVideoAvailable(true);
  // Half a second after the last check the new video must not show yet; the second half completes
  // the interval.
  headless.Advance(0.5);
  EXPECT_EQ(Look(), "Loading") << "checked once a second";
  headless.Advance(0.5);
  EXPECT_EQ(Look(), "Active");
  EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(updater->polling());

  // A button that appears later takes the state the updater published last.
  engine::GameObject* later = engine::GameObject::Create("Later");
  // Inactive while the component is added and its image is set, so it takes part only from
  // SetActive(true) on, with the field already filled.
  later->SetActive(false);
  auto* changer = later->AddComponent<AdButtonStateChanger>();
  changer->ActiveBTNImage = engine::GameObject::Create("Active", later);
  later->SetActive(true);
  EXPECT_TRUE(later->Find("Active")->activeSelf());

  // After a watched video the poll resumes and the look follows the next video.
  Ads().ShowRewarded("MonetReward");
  // Withdrawn while the video is on screen, so the close does not load another one. Otherwise the
  // look would stay "Active" and the return to "Loading" could not be seen.
  services.ads.SetVideoAvailable(false);
  services.ads.CompleteVideo();
  EXPECT_TRUE(updater->polling());
  headless.Advance(1.0);
  EXPECT_EQ(Look(), "Loading");
}

TEST_F(AdButtonTest, BannersFollowTheBoxModeAndTheMenu) {
  engine::GameObject* holder = engine::GameObject::Create("LowBanner");
  holder->SetActive(false);
  auto* low = holder->AddComponent<LowBannerADSScript>();
  low->banner = engine::GameObject::Create("banner", holder);
  low->banner->SetActive(false);
  auto* enabler = engine::GameObject::Create("Enabler")->AddComponent<BannerEnabler>();
  enabler->lowBanner = holder;
  Ads().LoadBannerCall();

  enabler->OnSavedBoxesRetrieved(true, false);
  EXPECT_FALSE(holder->activeSelf());
  // Opening a box turns the holder on at once, but the banner follows about a second later: not
  // yet after 0.9 s, there after 1.1 s. Completing the level turns both off without a delay.
  enabler->OnBoxOpened();
  EXPECT_TRUE(holder->activeSelf());
  headless.Advance(0.9);
  EXPECT_FALSE(low->banner->activeSelf());
  EXPECT_FALSE(services.ads.isBannerVisible());
  headless.Advance(0.2);
  EXPECT_TRUE(low->banner->activeSelf());
  EXPECT_TRUE(services.ads.isBannerVisible());
  enabler->OnLevelCompleted();
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(services.ads.isBannerVisible());

  auto* promo = engine::GameObject::Create("Promo")->AddComponent<BannerAI>();
  engine::GameObject* all = engine::GameObject::Create("AllBanner");
  engine::GameObject* pictures = engine::GameObject::Create("Bunner", all);
  engine::GameObject::Create("PW1", pictures);
  engine::GameObject::Create("PW2", pictures);
  promo->AllBanner = all;
  promo->gameLink1 = "https://example.com/games/other-game-1";
  promo->gameLink2 = "https://example.com/games/other-game-2";
  promo->bannerInGame();
  EXPECT_TRUE(all->activeSelf());
  // The choice between the two pictures is random, so the checks read it back from `random`. With
  // 2, PW2 is the visible one and `openGame` must open `gameLink2`.
  EXPECT_EQ(pictures->Find("PW1")->activeSelf(), promo->random == 1);
  EXPECT_EQ(pictures->Find("PW2")->activeSelf(), promo->random == 2);
  promo->openGame();
  EXPECT_EQ(services.ads.openedLinks().back(), promo->random == 1 ? promo->gameLink1 : promo->gameLink2);
  EXPECT_FALSE(all->activeSelf());
}

}  // namespace
}  // namespace rebus
