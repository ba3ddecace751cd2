/*
 * Tests the rules of regular mode without building a scene: parsing stage answers, snapping the
 * strip, scoring, recording solves, pacing ads, paying for hints and choosing praise. The pure
 * functions are checked with tables of inputs and expected results. The StoreTest cases pass a
 * NewModePlayerDatabase over a preference store to the rule and then read the raw keys back, so
 * key names and numbering are fixed here too. Stages count from 1 and places within a stage from
 * 0.
 */
#include <gtest/gtest.h>

#include "core/content_files.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/answer_normalization.h"
#include "core/new_mode_player_database.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "platform/records.h"
#include "regular_mode/hint_payment.h"
#include "regular_mode/level_complete_texts.h"
#include "regular_mode/new_game_manager_rules.h"
#include "regular_mode/rebus_move_ai_snap.h"
#include "regular_mode/write_read_data.h"
#include "regular_mode/write_read_data_xml.h"

namespace rebus {
namespace {

// St1 occurs twice, and the later, nested one supplies the answers, taken from its first child
// alone. St12 stands last so that a lookup matching by prefix would wrongly return its text for
// stage 1.
TEST(StageAnswersTest, LastElementOfTheStageWinsAndEntriesAreUntrimmed) {
  const char* xml =
      "<Levels>"
      "<St1><a>КОТ,ДОМ</a></St1>"
      "<St2>ЛЕС, ПОЛЕ,,</St2>"
      "<Group><St1><w>НОС,ОКО,СОН</w><w>ignored</w></St1></Group>"
      "<St12>РЕКА</St12>"
      "</Levels>";
  EXPECT_EQ(ParseStageAnswers(xml, 1), (std::vector<std::string>{"НОС", "ОКО", "СОН"}));
  // Splitting at commas keeps the space before the second word and yields two empty entries for
  // the two trailing commas: four in all.
  EXPECT_EQ(ParseStageAnswers(xml, 2), (std::vector<std::string>{"ЛЕС", " ПОЛЕ", "", ""}));
  EXPECT_EQ(ParseStageAnswers(xml, 12), (std::vector<std::string>{"РЕКА"}));
  EXPECT_TRUE(ParseStageAnswers(xml, 3).empty());
  EXPECT_TRUE(ParseStageAnswers("<Levels><St1>КОТ", 1).empty());
}

TEST(StageAnswersTest, ShippedResourceHoldsNineAnswersForEveryStage) {
  const std::string dir = FindContentDir() + "/regular";
  ASSERT_FALSE(dir.empty()) << "content/regular not found";
  const std::string xml = ReadTextFile(dir + "/levels_new.xml");
  const std::optional<platform::Json> stages = platform::ParseJson(ReadTextFile(dir + "/stages.json"));
  ASSERT_TRUE(stages && stages->is_object());
  // A missing MaxStages reads as 0 and is stopped by the next assertion, so the loop cannot pass
  // by running zero times.
  const int maxStages = stages->value("MaxStages", 0);
  ASSERT_GT(maxStages, 0);
  for (int stage = 1; stage <= maxStages; ++stage) {
    const std::vector<std::string> answers = ParseStageAnswers(xml, stage);
    ASSERT_EQ(answers.size(), 9u) << "stage " << stage;
    for (const std::string& answer : answers) {
      EXPECT_FALSE(answer.empty()) << "stage " << stage;
      EXPECT_EQ(answer, NormalizeRegularAnswer(answer))
          << "stage " << stage << ": typed answers could never match";
    }
  }
}

TEST(SnapTest, SwipeStopSnapsToPlace) {
  struct Case {
    float x;
    int place;
  };
  // Places lie 4 units apart: -10.1 / -4 = 2.525 gives place 3, while the exact halves -2 and -10
  // go to the lower places 0 and 2. Results are held within 0 to 8, so -40, which would be place
  // 10, gives 8 and 1 gives 0.
  for (Case c : {Case{-9.9f, 2}, Case{-10.f, 2}, Case{-10.1f, 3}, Case{-40.f, 8}, Case{1.f, 0}, Case{0.f, 0},
                 Case{-2.f, 0}, Case{-2.5f, 1}, Case{-32.f, 8}, Case{-30.1f, 8}, Case{-29.9f, 7}}) {
    EXPECT_EQ(SnapPlace(c.x), c.place) << c.x;
  }
  EXPECT_TRUE(IsOnPlace(-28.f));
  EXPECT_TRUE(IsOnPlace(0.f));
  EXPECT_FALSE(IsOnPlace(-27.5f));
}

// The score is 1000 - 200 * mistakes with a floor of 0: three mistakes leave 400, and seven give 0
// instead of -400.
TEST(ScoreTest, WrongAttemptsCostTwoHundredUpToFive) {
  struct Case {
    int mistakes, score;
  };
  for (Case c : {Case{0, 1000}, Case{1, 800}, Case{3, 400}, Case{5, 0}, Case{7, 0}}) {
    EXPECT_EQ(RebusScore(c.mistakes), c.score) << c.mistakes;
  }
}

class StoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open("");
  NewModePlayerDatabase db{*prefs};
};

TEST_F(StoreTest, FirstSolveCountsScoreAndClearsHints) {
  prefs->SetInt("LastStage", 2);
  prefs->SetInt("score", 500);
  prefs->SetString("FL_23", "К");
  db.SetBoughtHints(2, 3, 1, 1);

  const SolveRecord record = RecordSolve(db, 2, 3, 7, 40);
  EXPECT_FALSE(record.donePreviously);
  EXPECT_FALSE(record.unlockSt);
  EXPECT_EQ(record.mistakes, 5);
  EXPECT_EQ(record.score, 0);
  // Solved flags are numbered through all stages: (2 - 1) * 9 + 3 + 1 = 13. The FL_ key instead
  // joins stage and place as digits, 2 and 3 making FL_23.
  EXPECT_EQ(prefs->GetInt("allLevel_13"), 1);
  EXPECT_EQ(prefs->GetInt("CompletedInStage_2"), 1);
  EXPECT_EQ(prefs->GetInt("score"), 500);
  EXPECT_EQ(prefs->GetInt("userDoneRebus"), 1);
  EXPECT_FALSE(prefs->HasKey("FL_23"));
  const RegModeRebusHint hints = db.GetBoughtHints(2, 3);
  EXPECT_EQ(hints.hintFirstLetter, 0);
  EXPECT_EQ(hints.hintWhatsDrawn, 0);

  EXPECT_EQ(
      FirstSolveEvents("", 2, 3, record),
      (std::vector<std::string>{"UserID__number_of_mistakes_in_rebus_5_pictavo_number_2_number_of_rebus_3",
                                "UserID__score_in_rebus_0_pictavo_number_2_number_of_rebus_3",
                                "Number_of_completed_rebus_by_User_1", "level_complete"}));
}

TEST_F(StoreTest, CountersSaturateAtTheLimitInsteadOfWrapping) {
  constexpr int kMax = 2147483647;
  // Adding 1000 to a value 100 below the limit would overflow a signed int, which is undefined
  // behaviour, so the stored total has to stop at kMax.
  prefs->SetInt("score", kMax - 100);
  prefs->SetInt("userDoneRebus", kMax);
  prefs->SetInt("CompletedInStage_3", kMax);
  const SolveRecord record = RecordSolve(db, 3, 0, 0, 40);
  EXPECT_EQ(record.score, 1000);
  EXPECT_EQ(prefs->GetInt("score"), kMax);
  EXPECT_EQ(prefs->GetInt("userDoneRebus"), kMax);
  EXPECT_EQ(record.userDoneRebus, kMax);
  EXPECT_EQ(prefs->GetInt("CompletedInStage_3"), kMax);
  EXPECT_FALSE(record.unlockSt);
}

TEST_F(StoreTest, RepeatedSolveAddsNothingButClearsHints) {
  RecordSolve(db, 1, 4, 2, 40);
  db.SetBoughtHints(1, 4, 1, 0);
  const auto before = prefs->All();

  const SolveRecord again = RecordSolve(db, 1, 4, 0, 40);
  EXPECT_TRUE(again.donePreviously);
  EXPECT_EQ(again.score, 0);
  EXPECT_EQ(prefs->GetInt("score"), 600);
  EXPECT_EQ(prefs->GetInt("userDoneRebus"), 1);
  EXPECT_EQ(prefs->GetInt("CompletedInStage_1"), 1);
  EXPECT_EQ(db.GetBoughtHints(1, 4).hintWhatsDrawn, 0);
  EXPECT_NE(prefs->All(), before);  // only the hint record changed
}

TEST_F(StoreTest, NinthSolveUnlocksOneStageUntilTheLast) {
  struct Case {
    int lastStage, maxStages;
    bool unlocks;
    int lastStageAfter;
  };
  // The unlock moves LastStage on by one from its own value, not from the stage being solved:
  // finishing stage 4 with LastStage 6 gives 7. At 40 of 40 there is nothing left to open.
  for (Case c : {Case{6, 40, true, 7}, Case{40, 40, false, 40}, Case{39, 40, true, 40}}) {
    // Without this the solves would count as repeats of the previous case and unlock nothing.
    prefs->DeleteAll();
    prefs->SetInt("LastStage", c.lastStage);
    for (int place = 0; place < 8; ++place) EXPECT_FALSE(RecordSolve(db, 4, place, 0, c.maxStages).unlockSt);
    EXPECT_EQ(prefs->GetInt("CompletedInStage_4"), 8);
    EXPECT_EQ(RecordSolve(db, 4, 8, 0, c.maxStages).unlockSt, c.unlocks) << c.lastStage;
    EXPECT_EQ(prefs->GetInt("LastStage"), c.lastStageAfter);
    EXPECT_EQ(prefs->GetInt("CompletedInStage_4"), 9);
    EXPECT_FALSE(RecordSolve(db, 4, 8, 0, c.maxStages).unlockSt);  // re-solving the ninth opens nothing more
    EXPECT_EQ(prefs->GetInt("LastStage"), c.lastStageAfter);
  }
}

TEST(AdCounterTest, InterstitialAtMostEveryThirdSolveFromStageThree) {
  // Stages 1 and 2, or offline: never counts.
  for (int stage : {1, 2}) {
    // The counter starts at 2, where a counted solve would show an ad, so the stage alone is what
    // prevents it.
    const AdCounterStep s = StepAdCounter(stage, true, 2, true);
    EXPECT_FALSE(s.showInterstitial);
    EXPECT_FALSE(s.changed);
  }
  EXPECT_FALSE(StepAdCounter(5, false, 2, true).changed);

  int adsWatched = 0;
  std::vector<int> shownAt;
  // Feeding the returned counter back in traces the cycle: solves 1 and 2 raise it, solve 3 shows
  // the ad and starts the count over.
  for (int solve = 1; solve <= 9; ++solve) {
    const AdCounterStep s = StepAdCounter(3, true, adsWatched, true);
    adsWatched = s.adsWatched;
    if (s.showInterstitial) shownAt.push_back(solve);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));

  const AdCounterStep notReady = StepAdCounter(3, true, 2, false);
  EXPECT_FALSE(notReady.showInterstitial);
  EXPECT_EQ(notReady.adsWatched, 2);
  EXPECT_TRUE(StepAdCounter(3, true, 2, true).showInterstitial);
}

TEST_F(StoreTest, HintPaymentTakesFreeHintsThenCoins) {
  struct Case {
    HintKind kind;
    int freeLeft, money, price;
    HintPaid paid;
    int freeAfter, moneyAfter;
  };
  const Case cases[] = {
      {HintKind::FirstLetter, 1, 0, 100, HintPaid::Free, 0, 0},
      {HintKind::FirstLetter, 0, 0, 100, HintPaid::NotEnoughMoney, 0, 0},
      {HintKind::Brain, 0, 250, kBrainHintPrice, HintPaid::Coins, 0, 0},
      {HintKind::Brain, 0, 249, kBrainHintPrice, HintPaid::NotEnoughMoney, 0, 249},
      {HintKind::Word, 0, 400, 350, HintPaid::Coins, 0, 50},
      {HintKind::Word, 3, 400, 350, HintPaid::Free, 2, 400},
  };
  for (const Case& c : cases) {
    // The two counters not under test stay at 3, which is where the 6 in the reread total comes
    // from.
    db.hintStatus = HintStatus{3, 3, 3};
    int& counter = c.kind == HintKind::Word          ? db.hintStatus.hint1
                   : c.kind == HintKind::FirstLetter ? db.hintStatus.hint2
                                                     : db.hintStatus.hint3;
    counter = c.freeLeft;
    db.SetPlayersMoney(c.money);
    EXPECT_EQ(PayForHint(db, c.kind, c.price), c.paid);
    EXPECT_EQ(counter, c.freeAfter);
    EXPECT_EQ(db.GetPlayersMoney(), c.moneyAfter);
    if (c.paid == HintPaid::Free) {
      // The counters were preset in memory alone, so a second database on the same store sees the
      // right total just when PayForHint has saved them.
      NewModePlayerDatabase reread{*prefs};
      reread.GetHintStatus();
      EXPECT_EQ(reread.hintStatus.hint1 + reread.hintStatus.hint2 + reread.hintStatus.hint3, 6 + c.freeAfter);
    }
  }
  EXPECT_STREQ(HintEventName(HintKind::Brain, false), "User_used_hint_Brain");
  EXPECT_STREQ(HintEventName(HintKind::Word, true), "User_used_free_hint_Show_full_word");
}

TEST(CongratulationTest, RangesAndDecorationsFollowWrongAttempts) {
  struct Case {
    int mistakes;
    std::set<int> regular, box;
    bool like, crown;
  };
  // The boundaries lie after 3 and 5 mistakes: the crown goes with up to 3, the like with up to 5.
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, true, true},
      {3, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, true, true},
      {4, {6, 7, 8}, {6, 7}, true, false},
      {5, {6, 7, 8}, {6, 7}, true, false},
      {6, {9, 10, 11}, {9, 10, 11}, false, false},
      {12, {9, 10, 11}, {9, 10, 11}, false, false},
  };
  engine::Random random(7);
  for (const Case& c : cases) {
    std::set<int> regular, box;
    // Comparing whole sets demands that 300 draws hit every number of the range and none outside
    // it; the fixed seed keeps the outcome repeatable.
    for (int i = 0; i < 300; ++i) {
      regular.insert(SelectTextNumberToDisplay(c.mistakes, random));
      box.insert(PickInRange(BoxTextRange(c.mistakes), random));
    }
    EXPECT_EQ(regular, c.regular) << c.mistakes;
    EXPECT_EQ(box, c.box) << c.mistakes;
    EXPECT_EQ(DecorationsFor(c.mistakes).like, c.like);
    EXPECT_EQ(DecorationsFor(c.mistakes).crown, c.crown);
  }
  EXPECT_EQ(kCongT[6], "Чудесно!");
  EXPECT_EQ(kCongT[8], "Похвально!");
}

}  // namespace
}  // namespace rebus
