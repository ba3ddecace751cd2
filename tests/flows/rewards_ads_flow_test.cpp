// The rewarded placements of the regular mode and the interstitial rule, played on the real binary: each
// video grants what the placement table says, once, whatever the taps and the service's reports.
#include "tests/flows/rewards_flow_fixture.h"

namespace flows {
namespace {

class AdsFlow : public RewardsFlow {
 protected:
  // A returning player who has seen the tutorials, with stages 1 and 2 complete and stage 3 open.
  void StartInTheRegularMode(bool stageThreeOpen) {
    StartAtMainMenu(1);
    SetIntPref("Tut", 1);
    SetIntPref("menuBrainWasShown", 1);
    SetIntPref("hintTutorialOpened", 2);
    SetIntPref("fortuneWheelTutorial", 2);
    if (stageThreeOpen) {
      SetIntPref("LastStage", 3);
      SetIntPref("CompletedInStage_1", 9);
      SetIntPref("CompletedInStage_2", 9);
    }
    EnterRegularMode();
  }
  // Types the answer of the strip's rebus and waits for the window's offer.
  void SolveUpToTheOffer(const std::string& answer, const std::string& offer) {
    DismissHintTutorialIfShown();
    TypeAnswer(answer);
    Cmd({{"cmd", "key"}, {"key", "enter"}});
    WaitForOffer(offer);
  }
  // Declines the window's offer (from stage 3 the window offers "no thanks" in place of "next") and waits
  // for the strip's next rebus.
  void NextRebus(int place) {
    Click(PathOf("NoThanksBtn"));
    WaitForStripAt(place + 1);
  }
};

TEST_F(AdsFlow, TheHintWindowsVideoGrantsTwentyFiveCoinsOnce) {
  StartInTheRegularMode(false);
  OpenStage(1);
  OpenRebus(0);
  Cmd({{"cmd", "ads"}, {"video", true}});
  Click(HintButtonPath());
  const std::string video = PathBelow("HintWindow", "VideoBtn");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Vector(PathOf("HintWindow"), "scale") == std::vector<double>{1, 1, 1};
      },
      2));
  ASSERT_TRUE(ClickableAt(video));
  const int before = *IntPref("money");
  Click(video);
  Tap(video);  // the video's screen covers the button
  EXPECT_EQ(AdsState()["shownVideos"], Json::array({"MonetReward"}));
  Cmd({{"cmd", "ads"}, {"complete", true}});
  TryCmd({{"cmd", "ads"}, {"complete", true}});
  Advance(1.0);
  EXPECT_EQ(IntPref("money"), before + 25);
}

TEST_F(AdsFlow, InStageThreeTheDoubleWinPaysTwiceOnceAndEveryThirdSolveShowsAnInterstitial) {
  StartInTheRegularMode(true);
  Cmd({{"cmd", "ads"}, {"interstitial", true}});
  const std::vector<std::string> answers = StageAnswers(3);
  OpenStage(3);
  OpenRebus(0);

  // The first solve: the double-win offer, one video, twice the prize.
  Cmd({{"cmd", "ads"}, {"video", true}});
  SolveUpToTheOffer(answers[0], "DoubleBtn");
  const std::string prizeText = TextAt(PathBelow("CoinLC", "CoinTxt"));
  ASSERT_EQ(prizeText.front(), '+');
  const int prize = std::stoi(prizeText.substr(1));
  const int before = *IntPref("money");
  Click(PathOf("DoubleBtn"));
  Tap(PathOf("DoubleBtn"));
  EXPECT_EQ(AdsState()["shownVideos"], Json::array({"DoubleWinLevelComplete"}));
  Cmd({{"cmd", "ads"}, {"complete", true}});
  TryCmd({{"cmd", "ads"}, {"complete", true}});
  Advance(0.5);
  EXPECT_EQ(IntPref("money"), before + 2 * prize);
  EXPECT_EQ(TextAt(PathBelow("CoinLC", "CoinTxt")), "+" + std::to_string(2 * prize));
  EXPECT_EQ(IntPref("adsWatched"), 1);
  EXPECT_TRUE(AdsState()["shownInterstitials"].empty());
  WaitForStripAt(1);
  EXPECT_EQ(IntPref("money"), before + 2 * prize) << "the window's close pays nothing more";

  // The second solve counts; the third shows the interstitial and starts the count again.
  Cmd({{"cmd", "ads"}, {"video", false}});
  SolveUpToTheOffer(answers[1], "NoThanksBtn");
  EXPECT_EQ(IntPref("adsWatched"), 2);
  EXPECT_TRUE(AdsState()["shownInterstitials"].empty());
  NextRebus(1);
  SolveUpToTheOffer(answers[2], "NoThanksBtn");
  EXPECT_EQ(AdsState()["shownInterstitials"], Json::array({"BetweenRebus"}));
  EXPECT_EQ(IntPref("adsWatched"), 0);
  NextRebus(2);
  SolveUpToTheOffer(answers[3], "NoThanksBtn");
  EXPECT_EQ(IntPref("adsWatched"), 1);
  EXPECT_EQ(AdsState()["shownInterstitials"].size(), 1u);
}

TEST_F(AdsFlow, ALateReportOfAnUnlockVideoCountsNothingMore) {
  StartInTheRegularMode(false);
  Cmd({{"cmd", "ads"}, {"video", true}});
  Click(PathOf("Stages_2") + "/2");
  const std::string window = PathOf("LockStWindow");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(window); }, 1));
  Advance(0.4);
  Click(PathBelow("LockStWindow", "WatchBtn"));
  Cmd({{"cmd", "ads"}, {"complete", true}});
  TryCmd({{"cmd", "ads"}, {"complete", true}});
  Advance(1.0);
  int shown = 0;
  for (int i = 1; i <= 3; ++i)
    shown += ActiveAt(PathBelow("LockStWindow", "Check_" + std::to_string(i))) ? 1 : 0;
  EXPECT_EQ(shown, 1) << "one video, one step";
  EXPECT_EQ(IntPref("LastStage"), 1);
}

}  // namespace
}  // namespace flows
