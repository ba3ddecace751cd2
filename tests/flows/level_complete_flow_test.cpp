#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

// The level-complete window as a player sees it: the solved word and how the rebus reads, the coins,
// a repeated solve that pays nothing, and a prize that survives the game being killed under the window.
class LevelCompleteFlow : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ReachMainMenu();
    SetIntPref("Tut", 1);
    SetIntPref("hintTutorialOpened", 2);
  }
  void MarkSolved(int level) {
    SetIntPref("allLevel_" + std::to_string(level), 1);
    SetIntPref("doneLevel_" + std::to_string(level), 1);
  }
  // The window has landed at y 0.
  bool WindowDown() {
    const std::string window = PathOf("LevelComplete");
    return ActiveAt(window) && Vector(window, "position")[1] == 0;
  }
  double Alpha(const std::string& path) { return Vector(path, "color")[3]; }
};

TEST_F(LevelCompleteFlow, TheWindowShowsTheSolvedWordAndHowTheRebusReads) {
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  Answer(StageAnswers(1)[0]);
  WaitForOffer();
  EXPECT_EQ(TextAt(PathOf("AnswerTxt")), "НОСОК");
  EXPECT_EQ(TextAt(PathOf("ReadingTxt")), "НОС + ОК = НОСОК");
  EXPECT_TRUE(ActiveAt(PathOf("CoinLC")));
  EXPECT_FALSE(ActiveAt(PathOf("NoteTxt")));
}

TEST_F(LevelCompleteFlow, ARepeatedSolveSaysSoShowsNoCoinsAndClosesByItselfWithTheTextInside) {
  MarkSolved(1);
  SetIntPref("CompletedInStage_1", 1);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  const int coins = IntPref("money").value_or(-1);
  Answer(StageAnswers(1)[0]);
  ASSERT_TRUE(WaitUntil([&] { return WindowDown(); }, 2));
  Advance(0.5);
  EXPECT_EQ(TextAt(PathOf("AnswerTxt")), "НОСОК");
  EXPECT_TRUE(ActiveAt(PathOf("NoteTxt")));
  EXPECT_EQ(TextAt(PathOf("NoteTxt")), "Этот ребус вы уже разгадали —\nмонет за него больше нет.");
  EXPECT_FALSE(ActiveAt(PathOf("CoinLC"))) << "no coin line when nothing is paid";
  EXPECT_EQ(TextAt(PathOf("LScoreTxt")), "");
  for (const char* offer : {"NextBtn", "NoThanksBtn", "DoubleBtn"}) EXPECT_FALSE(ActiveAt(PathOf(offer)));

  // It closes by itself; while it goes, the praise never shows outside the window.
  const std::string text = PathOf("LCongTxt");
  bool closed = false;
  for (double t = 0; t < 5 && !closed; t += 0.05) {
    Advance(0.05);
    closed = !ActiveAt(PathOf("LevelComplete"));
    if (closed) break;
    const double x = Vector(text, "worldPosition")[0];
    if (x > 3.1) {  // its middle is past the window's edge
      EXPECT_EQ(Alpha(text), 0) << "the praise pokes out at x " << x;
    }
  }
  EXPECT_TRUE(closed) << "the window did not close by itself";
  WaitForStripAt(1);
  EXPECT_EQ(IntPref("money"), coins);
  EXPECT_EQ(IntPref("score"), 0);
}

TEST_F(LevelCompleteFlow, APrizeWhoseWindowWasKilledIsPaidAtTheNextStartOnce) {
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  const int coins = IntPref("money").value_or(-1);
  Answer(StageAnswers(1)[0]);
  WaitForOffer();
  EXPECT_EQ(IntPref("money"), coins) << "coins are paid when the window closes";
  KillGame();

  ReachMainMenu();
  EXPECT_EQ(IntPref("money"), coins + 10) << "the prize of the solve was lost";
  EXPECT_EQ(IntPref("allLevel_1"), 1);
  EXPECT_TRUE(Logged("paid pending prize 10"));
  // Nothing is paid twice: a clean restart adds nothing more.
  QuitGame();
  ReachMainMenu();
  EXPECT_EQ(IntPref("money"), coins + 10);
}

TEST_F(LevelCompleteFlow, ThePrizeIsPaidOnceWhenTheWindowClosesAndNothingIsLeftForTheNextStart) {
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  const int coins = IntPref("money").value_or(-1);
  Answer(StageAnswers(1)[0]);
  WaitForOffer();
  PressNext();
  Advance(0.1);
  EXPECT_EQ(IntPref("money"), coins + 10);
  KillGame();
  ReachMainMenu();
  EXPECT_EQ(IntPref("money"), coins + 10);
}

TEST_F(LevelCompleteFlow, CoinsAtTheLimitStayThere) {
  SetIntPref("money", 2147483647);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  Answer(StageAnswers(1)[0]);
  WaitForOffer();
  PressNext();
  Advance(2.0);
  EXPECT_EQ(IntPref("money"), 2147483647);
  EXPECT_EQ(TextAt(PathBelow("Top", "CoinTxt")), "2147483647");
}

}  // namespace
}  // namespace flows
