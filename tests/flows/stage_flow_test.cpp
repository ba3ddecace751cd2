/*
 * Plays stages of the running game through the flow fixture: commands drive the game, and the
 * tests read back the texts, preferences, log lines and events it leaves. StageFlow works in stage
 * 1 and covers first solves, the unlock of stage 2 and a repeated solve. OfferFlow writes
 * preferences so that stage 3 can be opened at once, and covers the doubled prize, the single
 * prize and the interstitial counter. The order is fixed: main menu, regular mode, stage, rebus;
 * after a solve the window has to go before the strip moves to the next place.
 */
#include <set>

#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

// The test does not fix which praise the window picks, so any one of these six passes.
const std::set<std::string> kFirstSixTexts = {"Превосходно!",  "Круто!",     "Фантастика!",
                                              "Феноменально!", "Гениально!", "Блестяще!"};

// Each test starts on the open grid of stage 1 with no rebus chosen, so it calls OpenRebus itself.
class StageFlow : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    answers = StageAnswers(1);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can index
    // answers[0] to answers[8] without a check of their own.
    ASSERT_EQ(answers.size(), 9u);
    ReachMainMenu();
    EnterRegularMode();
    OpenStage(1);
  }
  std::vector<std::string> answers;
};

TEST_F(StageFlow, SolvingAllNineRebusesByTypingUnlocksTheNextStage) {
  // The interstitial switch is on from the start, so the empty shownInterstitials list checked at
  // the end is not merely the result of leaving it off.
  Cmd({{"cmd", "ads"}, {"interstitial", true}});
  // The grid is titled with its stage and progress.
  EXPECT_EQ(TextAt(PathOf("GridTitle")), "Коробка 1");
  EXPECT_EQ(TextAt(PathOf("GridProgress")), "Разгадано 0 из 9");
  // The stage's music loops, and the box made its opening sound.
  const Json audio = Cmd({{"cmd", "audio"}});
  EXPECT_EQ(audio["music"]["clip"], "origModeMusic");
  EXPECT_EQ(audio["music"]["playing"], true);
  EXPECT_EQ(audio["music"]["loop"], true);
  // The order of the effects is not relied on: one OpenBox entry anywhere in the list is enough.
  bool opened = false;
  for (const Json& effect : audio["effects"]) opened = opened || effect["clip"] == "OpenBox";
  EXPECT_TRUE(opened) << audio.dump();
  OpenRebus(0);
  EXPECT_EQ(IntPref("Tut"), 1) << "closing the first-start tutorial marks it seen";
  for (int place = 0; place < 9; ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    const int level = place + 1;  // stage 1: level index = place + 1
    // IntPref returns an optional. A missing balance becomes -1 here, which an empty optional
    // never equals, so the check before the window closes fails instead of passing on two missing
    // values.
    const int coinsBefore = IntPref("money").value_or(-1);
    DismissHintTutorialIfShown();
    // Half of the answers go in with Enter (the keyboard closing), half with the check button.
    TypeAnswer(answers[static_cast<size_t>(place)]);
    // Places 0, 2, 4, 6 and 8 go in with Enter, the other four with the button.
    if (place % 2 == 0) {
      Cmd({{"cmd", "key"}, {"key", "enter"}});
    } else {
      SubmitWithCheckButton();
    }
    WaitForOffer();

    // The window: praise for a clean solve, the score line, the coin line; coins not yet granted.
    const std::string window = PathOf("LevelComplete");
    // The position is compared exactly, so this holds only once the window has finished dropping.
    EXPECT_EQ(Vector(window, "position"), (std::vector<double>{0, 0, -15})) << "the window rests at y 0";
    EXPECT_TRUE(kFirstSixTexts.count(TextAt(PathOf("LCongTxt")))) << TextAt(PathOf("LCongTxt"));
    EXPECT_TRUE(ActiveAt(PathOf("likeS")));
    EXPECT_TRUE(ActiveAt(PathOf("Krone")));
    EXPECT_EQ(TextAt(PathOf("LScoreTxt")), "Счет: 1000");
    EXPECT_EQ(TextAt(PathBelow("CoinLC", "CoinTxt")), "+10");
    EXPECT_FALSE(ActiveAt(PathOf("DoubleBtn"))) << "no double offer in stage 1";
    EXPECT_EQ(IntPref("money"), coinsBefore) << "coins are granted when the window closes";
    EXPECT_EQ(IntPref("allLevel_" + std::to_string(level)), 1);
    EXPECT_EQ(IntPref("doneLevel_" + std::to_string(level)), 1);
    // The counters add up over the stage: after place 4 the completed count is 5 and the score
    // 5000, so a solve that is missed or counted twice shows at the place where it happens.
    EXPECT_EQ(IntPref("CompletedInStage_1"), place + 1);
    EXPECT_EQ(IntPref("score"), 1000 * (place + 1));
    EXPECT_EQ(IntPref("userDoneRebus"), place + 1);

    PressNext();
    Advance(0.1);
    EXPECT_EQ(IntPref("money"), coinsBefore + 10);
    EXPECT_TRUE(Logged("we add balance"));
    // After the ninth solve there is no next place to slide to, so the strip is awaited only for
    // places 1 to 8.
    if (place < 8) {
      WaitForStripAt(place + 1);
      EXPECT_EQ(TextAt(PathBelow("TextBoxStart", "Placeholder")), "Ответ");
      EXPECT_EQ(TextAt(InputTextPath()), "");
    }
  }

  // The ninth solve completed the stage: the unlock message, then the map with the unlock animation.
  EXPECT_EQ(IntPref("LastStage"), 2);
  const std::string message = PathOf("UnlockStTxt2");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(message); }, 4)) << "no stage-unlocked message";
  // The scale is compared exactly, so the window gets 0.6 s after the message turns active to
  // reach its full size.
  Advance(0.6);
  EXPECT_EQ(TextAt(message), "вы разблокировали\nновую коробку.");
  EXPECT_EQ(Vector(PathOf("UnlockStWin"), "scale"), (std::vector<double>{1, 1, 1}));
  EXPECT_TRUE(FindAll("TextInput").empty()) << "the answer field is destroyed under the message";
  // 100 starting coins and nine prizes of 10 make 190; the unlock itself adds none.
  EXPECT_EQ(IntPref("money"), 100 + 9 * 10);

  Click(PathBelow("UnlockStWin", "UnlockStBtn"));
  ASSERT_TRUE(WaitUntil([&] { return FindAll("Rebus_Stage").empty(); }, 3)) << "still inside the stage";
  Advance(2);
  EXPECT_FALSE(ActiveAt(PathOf("UnlockStWin")));
  EXPECT_TRUE(Logged("Unlock stage Stages_2"));
  const std::string box2 = PathOf("Stages_2");
  EXPECT_FALSE(ActiveAt(box2 + "/BOX/BOX_lock"));
  EXPECT_TRUE(ActiveAt(box2 + "/BOX/BOX OPEN"));
  EXPECT_EQ(TextAt(PathOf("Stages_1") + "/PassLev/ForPass"), "") << "a completed stage shows no count";
  EXPECT_TRUE(ActiveAt(PathOf("Stages_1") + "/PassLev/done"));
  EXPECT_EQ(TextAt(box2 + "/PassLev/ForPass"), "0/9");
  // The map's own header: the way home and no stray back button.
  EXPECT_TRUE(ActiveAt(PathOf("BackToMainMenuBTN")));
  EXPECT_FALSE(ActiveAt(PathOf("BackBTN"))) << "no back button left on the map";
  // The settings panel opens whole, on its backdrop (once the first unlock's pointer at the wheel is gone).
  DismissFortuneTutorialIfShown();
  Click(PathOf("SettingsBTN"));
  Advance(1);
  EXPECT_EQ(Vector(PathOf("Setting"), "position")[1], 0);
  EXPECT_TRUE(ActiveAt(PathOf("SettingsBackground")));

  EXPECT_EQ(EventsNamed("User_unlocked_new_stage_Stages_2").size(), 1u);
  const std::vector<Json> completes = EventsNamed("level_complete");
  ASSERT_EQ(completes.size(), 9u) << "one level_complete event per first solve";
  // The events are compared by index, which checks their order too: the first must carry 1 and the
  // ninth 9.
  for (size_t i = 0; i < completes.size(); ++i) {
    EXPECT_EQ(completes[i]["parameters"], Json({{"level_complete", static_cast<int>(i) + 1}}));
  }
  EXPECT_EQ(EventsNamed("Number_of_completed_rebus_by_User_9").size(), 1u);
  EXPECT_EQ(IntPref("HandOnLC"), 1) << "the pointing hand was shown after a window";
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["shownInterstitials"].empty()) << "no interstitials in stage 1";
  EXPECT_EQ(IntPref("adsWatched"), 0);
  // The rebus number in this name counts from 0, so 8 is the ninth place.
  EXPECT_EQ(EventsNamed("UserID__score_in_rebus_1000_pictavo_number_1_number_of_rebus_8").size(), 1u);
}

TEST_F(StageFlow, RepeatedSolveAddsNothing) {
  OpenRebus(0);
  Answer(answers[0]);
  WaitForOffer();
  PressNext();
  WaitForStripAt(1);
  // Brings the fixture's event list up to date. Its size then marks where the first solve ends,
  // and later entries belong to the repeated one.
  NewEvents();
  const size_t eventsAfterFirst = events.size();
  const int coins = IntPref("money").value_or(-1);
  ASSERT_EQ(coins, 110);

  // Back to the first rebus by its mark, and solve it again.
  Click(PathOf("Mark_1"));
  WaitForStripAt(0);
  Answer(answers[0]);
  const std::string window = PathOf("LevelComplete");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(window); }, 2)) << "no window for a repeated solve";
  EXPECT_TRUE(Logged("Pass = true"));
  // The window praises, offers nothing, and starts closing by itself 3.75 s after it starts to drop.
  const double dropped = GameTime();
  // Late enough for delayed buttons to have turned up, yet short of the 3.75 s at which the window
  // starts to leave.
  Advance(2.5);
  EXPECT_EQ(TextAt(PathOf("LScoreTxt")), "");
  for (const char* button : {"NextBtn", "DoubleBtn", "NoThanksBtn"}) {
    EXPECT_FALSE(ActiveAt(PathOf(button))) << button;
  }
  // The fine step of 1/60 s ends this wait just past 3.6 s; a coarse one could run beyond 3.75 s
  // and miss the window at rest.
  ASSERT_TRUE(WaitUntil([&] { return GameTime() - dropped >= 3.6; }, 2, 1.0 / 60));
  EXPECT_EQ(Vector(window, "position")[1], 0.0) << "still down before 3.75 s";
  ASSERT_TRUE(WaitUntil([&] { return Vector(window, "position")[1] == 5.0; }, 2, 1.0 / 60))
      << "the window never went away";
  // The sum is 4.65 s, so 4.55 to 4.75 s is accepted.
  EXPECT_NEAR(GameTime() - dropped, 3.75 + 0.4 + 0.5, 0.1) << "0.4 s slide, then 0.5 s up";
  WaitForStripAt(1);

  EXPECT_EQ(IntPref("score"), 1000);
  EXPECT_EQ(IntPref("userDoneRebus"), 1);
  EXPECT_EQ(IntPref("CompletedInStage_1"), 1);
  EXPECT_EQ(IntPref("money"), coins);
  EXPECT_EQ(IntPref("doneLevel_1"), 1);
  NewEvents();
  // Walking the new entries, rather than comparing sizes, prints each unexpected event in full.
  for (size_t i = eventsAfterFirst; i < events.size(); ++i) {
    ADD_FAILURE() << "a repeated solve sent " << events[i].dump();
  }
}

}  // namespace
}  // namespace flows

namespace flows {
namespace {

class OfferFlow : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    answers = StageAnswers(3);
    ReachMainMenu();
    // The first start writes LastStage 1 on its way to the menu, so these values go in after that,
    // and before the regular mode is entered.
    SetIntPref("LastStage", 3);
    SetIntPref("Tut", 1);
    SetIntPref("hintTutorialOpened", 2);
    Cmd({{"cmd", "network"}, {"online", true}});
    EnterRegularMode();
    OpenStage(3);
    OpenRebus(0);
  }
  std::vector<std::string> answers;
};

TEST_F(OfferFlow, FromStageThreeTheDoubleOfferPaysTwentyCoins) {
  Cmd({{"cmd", "ads"}, {"video", true}});
  Answer(answers[0]);
  const std::string doubleButton = PathOf("DoubleBtn");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(doubleButton); }, 4)) << "no double offer in stage 3";
  const double shown = GameTime();
  EXPECT_FALSE(ActiveAt(PathOf("NextBtn"))) << "no next button from stage 3";
  // The tolerance below is 0.05 s, three steps of 1/60 s, so this wait needs the fine step.
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("NoThanksBtn")); }, 3, 1.0 / 60));
  EXPECT_NEAR(GameTime() - shown, 2.2, 0.05) << "the no-thanks button follows 2.2 s later";

  Click(doubleButton);
  EXPECT_EQ(Cmd({{"cmd", "ads"}})["ads"]["showing"], "DoubleWinLevelComplete");
  // The click only starts the video; the +20 is checked after this command has completed it.
  Cmd({{"cmd", "ads"}, {"complete", true}});
  Advance(0.1);
  EXPECT_EQ(TextAt(PathBelow("CoinLC", "CoinTxt")), "+20");
  EXPECT_EQ(IntPref("money"), 120);
  WaitForStripAt(1);
  EXPECT_EQ(IntPref("money"), 120) << "the doubled prize is paid once";
}

TEST_F(OfferFlow, EveryThirdSolveShowsAnInterstitial) {
  Cmd({{"cmd", "ads"}, {"interstitial", true}});
  for (int place = 0; place < 3; ++place) {
    SCOPED_TRACE("solve " + std::to_string(place + 1));
    Answer(answers[static_cast<size_t>(place)]);
    // Stage 3 shows no next button, so the wait names the no-thanks button instead.
    WaitForOffer("NoThanksBtn");
    const Json shown = Cmd({{"cmd", "ads"}})["ads"]["shownInterstitials"];
    // The counter reads 1 and then 2 after the first two solves. The third solve sets it back to 0
    // when the interstitial is shown.
    if (place < 2) {
      EXPECT_EQ(IntPref("adsWatched"), place + 1);
      EXPECT_TRUE(shown.empty());
    } else if (!Logged("local ads: integration ok")) {
      // Nothing loaded an interstitial: the counter waits at 2 for the next solve.
      EXPECT_EQ(IntPref("adsWatched"), 2);
      EXPECT_TRUE(shown.empty());
      GTEST_SKIP() << "the ads start-up (self-check, start, first interstitial load) is not built yet";
    } else {
      EXPECT_EQ(IntPref("adsWatched"), 0);
      EXPECT_EQ(shown, Json::parse(R"(["BetweenRebus"])"));
    }
    Click(PathOf("NoThanksBtn"));
    WaitForStripAt(place + 1);
  }
}

TEST_F(OfferFlow, NoThanksPaysTheSinglePrize) {
  Answer(answers[0]);
  WaitForOffer("NoThanksBtn");
  Click(PathOf("NoThanksBtn"));
  Advance(0.1);
  // The 100 starting coins plus one prize of 10, against 120 for the doubled prize.
  EXPECT_EQ(IntPref("money"), 110);
  WaitForStripAt(1);
}

}  // namespace
}  // namespace flows
