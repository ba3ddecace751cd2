/*
 * Checks how the player database turns game progress into preference keys and JSON records, and
 * back. Most tests run on an in-memory store and compare either the getters or the exact stored
 * text, since that text is the save format. The database also keeps some state of its own, the box
 * list and the free-hint counts, which has to be filled from the store by a call before it is
 * used. The last fixture works on a file and opens a second store on it to tell flushed writes
 * from those that are still in memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "engine/player_prefs.h"
#include "platform/log.h"
#include "platform/records.h"

namespace rebus {
namespace {

using PictavoNewModeUserPlaymode::BoxSO;
using PictavoNewModeUserPlaymode::CardSO;
using PictavoNewModeUserPlaymode::LevelSO;
using Value = engine::PlayerPrefs::Value;

// Gives each test an empty store and a database on top of it.
class DatabaseTest : public ::testing::Test {
 protected:
  // Must stay above db, which is built on a reference to this store.
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open("");
  NewModePlayerDatabase db{*prefs};

  std::vector<std::pair<std::string, Value>> Stored() const { return prefs->All(); }
};

// A box of `levels` rebuses with `cards` cards each.
BoxSO MakeBox(int number, int levels, int cards) {
  BoxSO box;
  box.boxNumber = number;
  for (int l = 1; l <= levels; ++l) {
    LevelSO level;
    // Level and card numbers start at 1, while the database calls that take a level position count
    // from 0.
    level.inBoxOrder = l;
    for (int c = 1; c <= cards; ++c) level.cards.push_back(CardSO{"", c, false});
    box.levelsInBox.push_back(level);
  }
  return box;
}

TEST(LevelIndexTest, NumbersRebusesInOrder) {
  struct Case {
    int stage, place, index;
  };
  // Stages count from 1 and places from 0, with nine places to a stage. Stage 2, place 8 is 9 + 8
  // + 1 = 18, and stage 12, place 4 is 99 + 4 + 1 = 104.
  for (Case c : {Case{1, 0, 1}, Case{1, 8, 9}, Case{2, 0, 10}, Case{2, 8, 18}, Case{12, 4, 104}}) {
    EXPECT_EQ(LevelIndex(c.stage, c.place), c.index) << c.stage << "/" << c.place;
  }
}

TEST_F(DatabaseTest, BoughtHintsMergeAndClear) {
  struct Step {
    int whatsDrawn, letter;
    int expectWhatsDrawn, expectLetter;
  };
  // Reading hints that were never stored gives zeros, and exists tells this apart from a stored
  // record of zeros.
  RegModeRebusHint none = db.GetBoughtHints(2, 8);
  EXPECT_FALSE(none.exists);
  EXPECT_EQ(none.hintWhatsDrawn, 0);
  EXPECT_EQ(none.hintFirstLetter, 0);

  // The steps build on each other. A 1 is added to what is stored and a single 0 takes nothing
  // away: after (0,1), the step (1,0) gives 1,1. Only (0,0) clears both, and the merge then starts
  // afresh.
  for (Step s : {Step{0, 1, 0, 1}, Step{1, 0, 1, 1}, Step{0, 0, 0, 0}, Step{1, 0, 1, 0}, Step{0, 1, 1, 1},
                 Step{1, 1, 1, 1}}) {
    db.SetBoughtHints(2, 8, s.whatsDrawn, s.letter);
    RegModeRebusHint got = db.GetBoughtHints(2, 8);
    EXPECT_TRUE(got.exists);
    EXPECT_EQ(got.hintWhatsDrawn, s.expectWhatsDrawn) << s.whatsDrawn << s.letter;
    EXPECT_EQ(got.hintFirstLetter, s.expectLetter) << s.whatsDrawn << s.letter;
    EXPECT_EQ(got.boxNumber, 2);
    EXPECT_EQ(got.rebusNumber, 8);
  }
  // The record sits under the level index and is written with exists = false.
  EXPECT_EQ(prefs->GetString("openedHintsRegularMode_18"),
            R"({"exists":false,"boxNumber":2,"rebusNumber":8,"hintWhatsDrawn":1,"hintFirstLetter":1})");
  // The place just before, index 17, must not pick up the record of index 18.
  EXPECT_FALSE(db.GetBoughtHints(2, 7).exists);
}

TEST_F(DatabaseTest, UnsavedBoxReadsAsEmptyRecordOfItsOwnNumber) {
  OpenedBox box = db.GetOpenedBox(4);
  EXPECT_EQ(box.orderNumber, 4);
  EXPECT_TRUE(box.rebuses.empty());
  EXPECT_FALSE(box.opened);
  EXPECT_FALSE(db.CheckIfSavedBoxExists(4));
  EXPECT_FALSE(db.CheckIfLevelCompletedBefore(4, 0));
  // None of the reads above may leave a key behind; an unsaved box stays absent from the store.
  EXPECT_TRUE(Stored().empty());
}

TEST_F(DatabaseTest, SaveCurrentBoxStoresProgressAndHintsAndRefreshesTheList) {
  // The list is filled before the save, so the checks below can show that saving refreshes a list
  // already in memory.
  db.GetAllOpenedBoxes(3);
  BoxSO box = MakeBox(2, 3, 2);
  // Each level gets a different mix of flags, so a value written to the wrong level or field shows
  // up in the stored text.
  box.levelsInBox[0].isCompleted = true;
  box.levelsInBox[0].hint2Bought = true;
  box.levelsInBox[1].cards[1].bought = true;
  box.levelsInBox[2].hint1Bought = true;
  box.levelsInBox[2].hint3Bought = true;
  db.SaveCurrentBox(box);

  EXPECT_TRUE(db.CheckIfSavedBoxExists(2));
  // Compared as text, so the order of the fields counts as well as their values. Changing a field
  // name would leave existing saves unreadable by that name.
  EXPECT_EQ(
      prefs->GetString("NMOpenedBox2"),
      R"({"orderNumber":2,"rebuses":[)"
      R"({"inBoxOrder":1,"cards":[{"number":1,"bought":false},{"number":2,"bought":false}],"completed":true,)"
      R"("hint1Bought":false,"hint2Bought":true,"hint3Bought":false},)"
      R"({"inBoxOrder":2,"cards":[{"number":1,"bought":false},{"number":2,"bought":true}],"completed":false,)"
      R"("hint1Bought":false,"hint2Bought":false,"hint3Bought":false},)"
      R"({"inBoxOrder":3,"cards":[{"number":1,"bought":false},{"number":2,"bought":false}],"completed":false,)"
      R"("hint1Bought":true,"hint2Bought":false,"hint3Bought":true}],"opened":false})");
  // ASSERT, because the lines below dereference the list and index into it.
  ASSERT_TRUE(db.newModeSaves.has_value());
  ASSERT_EQ(db.newModeSaves->size(), 3u);
  // A box sits at its number minus one, so box 2 is element 1. It must match the stored record;
  // box 1 was never saved and stays empty.
  EXPECT_EQ(platform::WriteRecord((*db.newModeSaves)[1]), prefs->GetString("NMOpenedBox2"));
  EXPECT_TRUE((*db.newModeSaves)[0].rebuses.empty());

  // The position counts from 0 here. With three levels, 3 and -1 lie outside the record and give
  // false instead of reading past it.
  EXPECT_TRUE(db.CheckIfLevelCompletedBefore(2, 0));
  EXPECT_FALSE(db.CheckIfLevelCompletedBefore(2, 1));
  EXPECT_FALSE(db.CheckIfLevelCompletedBefore(2, 3));
  EXPECT_FALSE(db.CheckIfLevelCompletedBefore(2, -1));

  // A fresh asset of the same box takes its flags back from the store.
  BoxSO loaded = MakeBox(2, 3, 2);
  // Completion comes back for the whole box with this call; the bought cards are then copied for
  // one level at a time by SetRebusDataFromPreferences.
  db.SetSODataFromPreferences(loaded);
  EXPECT_TRUE(loaded.levelsInBox[0].isCompleted);
  EXPECT_FALSE(loaded.levelsInBox[1].isCompleted);
  db.SetRebusDataFromPreferences(loaded, loaded.levelsInBox[1]);
  EXPECT_FALSE(loaded.levelsInBox[1].cards[0].bought);
  EXPECT_TRUE(loaded.levelsInBox[1].cards[1].bought);
}

TEST_F(DatabaseTest, CopyingFromAShorterRecordLeavesTheRestUntouched) {
  // The record has one level with one card, while the asset below has three levels with four cards
  // each, as when content is added after a save.
  db.SaveCurrentBox(MakeBox(1, 1, 1));
  BoxSO bigger = MakeBox(1, 3, 4);
  // These two flags have no counterpart in the record, so they show whether copying touches what
  // it has no data for.
  bigger.levelsInBox[2].isCompleted = true;
  bigger.levelsInBox[0].cards[3].bought = true;
  db.SetSODataFromPreferences(bigger);
  db.SetRebusDataFromPreferences(bigger, bigger.levelsInBox[0]);
  // The third level is not in the record at all, so this call must neither fail nor change it.
  db.SetRebusDataFromPreferences(bigger, bigger.levelsInBox[2]);
  EXPECT_FALSE(bigger.levelsInBox[0].isCompleted);
  EXPECT_TRUE(bigger.levelsInBox[2].isCompleted);
  EXPECT_FALSE(bigger.levelsInBox[0].cards[0].bought);
  EXPECT_TRUE(bigger.levelsInBox[0].cards[3].bought);

  // Box 5 has no record, so the flag set in the asset must survive the copy.
  BoxSO unsaved = MakeBox(5, 1, 1);
  unsaved.levelsInBox[0].isCompleted = true;
  db.SetSODataFromPreferences(unsaved);
  EXPECT_TRUE(unsaved.levelsInBox[0].isCompleted);
}

TEST_F(DatabaseTest, GetAllOpenedBoxesFillsOnce) {
  BoxSO saved = MakeBox(2, 1, 1);
  saved.levelsInBox[0].isCompleted = true;
  db.SaveCurrentBox(saved);
  EXPECT_FALSE(db.newModeSaves.has_value());  // not filled by a save

  db.GetAllOpenedBoxes(5);
  // The record of box 2 is read from the store, and the four boxes without one become empty
  // records that still carry their own numbers.
  ASSERT_EQ(db.newModeSaves->size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*db.newModeSaves)[i].orderNumber, i + 1);
  ASSERT_EQ((*db.newModeSaves)[1].rebuses.size(), 1u);
  EXPECT_TRUE((*db.newModeSaves)[1].rebuses[0].completed);

  // Once filled, the list ignores both a larger and a smaller count and keeps its five boxes.
  db.GetAllOpenedBoxes(8);
  db.GetAllOpenedBoxes(1);
  EXPECT_EQ(db.newModeSaves->size(), 5u);
}

TEST_F(DatabaseTest, SavingABoxBeyondTheListExtendsItFromTheStore) {
  // Saved while there is no list. The list made next covers only box 1, so box 2 is in the store
  // but not in memory.
  db.SaveCurrentBox(MakeBox(2, 1, 0));
  db.GetAllOpenedBoxes(1);
  // Box 3 lies two places past the end of the list. The gap is filled from the store, so box 2
  // shows its one saved rebus and not an empty record.
  db.SaveCurrentBox(MakeBox(3, 2, 0));
  ASSERT_EQ(db.newModeSaves->size(), 3u);
  EXPECT_EQ((*db.newModeSaves)[1].rebuses.size(), 1u);
  EXPECT_EQ((*db.newModeSaves)[2].rebuses.size(), 2u);
}

TEST_F(DatabaseTest, LastOpenedBoxNeverDecreases) {
  struct Step {
    int save, expected;
  };
  // A lower number is ignored, even 0: after 4, saving 3 leaves 4, and after 6, saving 0 leaves 6.
  for (Step s : {Step{4, 4}, Step{3, 4}, Step{4, 4}, Step{6, 6}, Step{0, 6}}) {
    db.SaveLastOpenedBox(s.save);
    EXPECT_EQ(db.GetLastOpenedBox(), s.expected) << s.save;
    EXPECT_EQ(prefs->GetInt("NMLastOpenedBox"), s.expected);
  }
}

TEST_F(DatabaseTest, AnimationStateIsMinusOneWithoutAKey) {
  // The -1 keeps "nothing stored" apart from a stored 0, which is a state of its own.
  EXPECT_EQ(db.GetAnimationWasShown(3), -1);
  db.SetAnimationWasShown(3, 0);
  EXPECT_EQ(db.GetAnimationWasShown(3), 0);
  // The default of 9 shows that the 0 was really written and does not come from a missing key.
  EXPECT_EQ(prefs->GetInt("AnimationShownBox3", 9), 0);
  db.SetAnimationWasShown(3, 1);
  EXPECT_EQ(db.GetAnimationWasShown(3), 1);
  EXPECT_EQ(db.GetAnimationWasShown(4), -1);
}

TEST_F(DatabaseTest, FlagGettersReadTheirStoredValues) {
  struct Case {
    const char* key;
    std::optional<int> stored;
    // std::function lets the four getters, lambdas of different types, share one table.
    std::function<bool(NewModePlayerDatabase&)> get;
    bool expected;
  };
  auto hint = [](NewModePlayerDatabase& d) { return d.GetHintTutorialOpened(); };
  auto whole = [](NewModePlayerDatabase& d) { return d.GetAllRebusesCompletedOrigMode(); };
  auto orig = [](NewModePlayerDatabase& d) { return d.GetOriginalModeFirstTutorialOpened(); };
  auto daily = [](NewModePlayerDatabase& d) { return d.GetShouldOpenDailyRebus(); };
  // The flags do not share one test for being set. The hint tutorial needs exactly 2 and the
  // completed mode exactly 1, while the first tutorial and the daily rebus accept any value tried
  // here other than 0, such as 5 and -1.
  const Case cases[] = {
      {"hintTutorialOpened", std::nullopt, hint, false},
      {"hintTutorialOpened", 1, hint, false},
      {"hintTutorialOpened", 2, hint, true},
      {"hintTutorialOpened", 3, hint, false},
      {"completedWholeOrigMode", 1, whole, true},
      {"completedWholeOrigMode", 2, whole, false},
      {"completedWholeOrigMode", std::nullopt, whole, false},
      {"origModeFirstTutorial", std::nullopt, orig, false},
      {"origModeFirstTutorial", 0, orig, false},
      {"origModeFirstTutorial", 5, orig, true},
      {"shouldOpenDailyRebus", 0, daily, false},
      {"shouldOpenDailyRebus", -1, daily, true},
  };
  for (const Case& c : cases) {
    // Clears what the previous row stored; otherwise the rows for an absent key would read the old
    // value.
    prefs->DeleteAll();
    if (c.stored) prefs->SetInt(c.key, *c.stored);
    EXPECT_EQ(c.get(db), c.expected) << c.key << " = " << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_F(DatabaseTest, FlagSettersWriteTheirKeys) {
  db.SetShouldOpenDailyRebus();
  EXPECT_EQ(prefs->GetInt("shouldOpenDailyRebus"), 1);
  db.SetSHOULDNTOpenDailyRebus();
  // A default other than 0 proves that the call stores a 0 and does not just remove the key.
  EXPECT_EQ(prefs->GetInt("shouldOpenDailyRebus", 7), 0);
  db.SetOrigModeFirstTutorialOpened();
  db.SetAllRebusesCompletedOrigMode();
  db.SetDailyRebusPopUpState();
  db.SetCalendarBrainState(2);
  db.SetFirstTutorialOpened(1);
  db.SetHintTutorialOpened(2);
  db.SetCurrentDayDailyRebusDone(1);
  db.SetPlayersMoney(250);
  EXPECT_EQ(prefs->GetInt("origModeFirstTutorial"), 1);
  EXPECT_EQ(prefs->GetInt("completedWholeOrigMode"), 1);
  EXPECT_EQ(db.GetDailyRebusPopUpState(), 1);
  EXPECT_EQ(prefs->GetInt("menuBrainWasShown"), 1);
  EXPECT_EQ(db.GetCalendarBrainState(), 2);
  // The key must keep exactly this spelling: players' stored values sit under it, and another one
  // would read as absent.
  EXPECT_EQ(prefs->GetInt("calenarBrainWasShown"), 2);
  EXPECT_EQ(db.GetFirstTutorialOpened(), 1);
  EXPECT_EQ(prefs->GetInt("firstTutorialStart"), 1);
  EXPECT_TRUE(db.GetHintTutorialOpened());
  EXPECT_EQ(db.GetCurrentDayDailyRebusDone(), 1);
  EXPECT_EQ(prefs->GetInt("currentDayDailyDone"), 1);
  EXPECT_EQ(db.GetPlayersMoney(), 250);
  EXPECT_EQ(prefs->GetInt("money"), 250);
}

TEST_F(DatabaseTest, TutorialCountersAreCreatedAsZeroOnFirstRead) {
  struct Case {
    const char* key;
    std::function<int(NewModePlayerDatabase&)> get;
    // Empty for the level counter, whose setter takes no value and is covered by the next test.
    std::function<void(NewModePlayerDatabase&, int)> set;
  };
  const Case cases[] = {
      {"buyCardTutorial", [](auto& d) { return d.GetBuyCardTutorialOpened(); },
       [](auto& d, int v) { d.SetBuyCardTutorialOpened(v); }},
      {"fortuneWheelTutorial", [](auto& d) { return d.GetFortuneTutorialOpened(); },
       [](auto& d, int v) { d.SetFortuneTutorialOpened(v); }},
      {"lvlCompleteCounter", [](auto& d) { return d.GetLVLCompleteCounter(); }, nullptr},
  };
  for (const Case& c : cases) {
    // Together with the check after the get, this shows that the read itself creates the key. Code
    // that uses HasKey must expect that.
    EXPECT_FALSE(prefs->HasKey(c.key));
    EXPECT_EQ(c.get(db), 0) << c.key;
    EXPECT_TRUE(prefs->HasKey(c.key)) << c.key;
    if (c.set) {
      c.set(db, 2);
      EXPECT_EQ(c.get(db), 2) << c.key;
      EXPECT_EQ(prefs->GetInt(c.key), 2) << c.key;
    }
  }
}

TEST_F(DatabaseTest, LvlCompleteCounterStopsAtThree) {
  for (int i = 1; i <= 5; ++i) {
    db.SetLVLCompleteCounter();
    // The stored values run 1, 2, 3, 3, 3: the counter goes up by one each time and stays at 3.
    EXPECT_EQ(prefs->GetInt("lvlCompleteCounter"), std::min(i, 3)) << i;
  }
  EXPECT_EQ(db.GetLVLCompleteCounter(), 3);
}

TEST_F(DatabaseTest, FreeHintsStartAtThreeWithoutWriting) {
  // Fills hintStatus from the store, or with 3 of each kind if there is no record. Unlike the
  // tutorial counters, this read writes nothing.
  db.GetHintStatus();
  EXPECT_EQ(db.hintStatus.hint1, 3);
  EXPECT_EQ(db.hintStatus.hint2, 3);
  EXPECT_EQ(db.hintStatus.hint3, 3);
  EXPECT_FALSE(prefs->HasKey("freeHints"));

  // Spending a hint changes only the copy in memory; SetHintStatus is needed to store it.
  db.hintStatus.hint2 -= 1;
  db.SetHintStatus();
  EXPECT_EQ(prefs->GetString("freeHints"), R"({"hint1":3,"hint2":2,"hint3":3})");

  // A second database has its own hintStatus, so the 2 it reads must have come through the shared
  // store.
  NewModePlayerDatabase other(*prefs);
  other.GetHintStatus();
  EXPECT_EQ(other.hintStatus.hint1, 3);
  EXPECT_EQ(other.hintStatus.hint2, 2);
  EXPECT_EQ(other.hintStatus.hint3, 3);

  // Three stored zeros mean that the hints are used up. They must not be taken for a missing
  // record, which would give the player 3 of each again.
  prefs->SetString("freeHints", R"({"hint1":0,"hint2":0,"hint3":0})");
  other.GetHintStatus();
  EXPECT_EQ(other.hintStatus.hint1 + other.hintStatus.hint2 + other.hintStatus.hint3, 0);
}

TEST_F(DatabaseTest, DailyHintsAreKeyedByDate) {
  // A date without a record comes back with that date filled in and all hints at 0, so a caller
  // can change it and save it.
  DailyModeHint none = db.GetDailyModeHint("2021-05-03");
  EXPECT_EQ(none.dateOfRebus, "2021-05-03");
  EXPECT_EQ(none.hintWhatsDrawn + none.hintFirstLetter + none.hint3Bought, 0);
  EXPECT_TRUE(Stored().empty());

  db.SetDailyModeHint(DailyModeHint{"2021-05-03", 1, 0, 1});
  // An empty date is an ordinary key as well: the record lands under the bare prefix and does not
  // mix with that of the other day.
  db.SetDailyModeHint(DailyModeHint{"", 0, 1, 0});
  EXPECT_EQ(prefs->GetString("dailyModeHintOnDay_2021-05-03"),
            R"({"dateOfRebus":"2021-05-03","hintWhatsDrawn":1,"hintFirstLetter":0,"hint3Bought":1})");
  DailyModeHint got = db.GetDailyModeHint("2021-05-03");
  EXPECT_EQ(got.hintWhatsDrawn, 1);
  EXPECT_EQ(got.hint3Bought, 1);
  EXPECT_EQ(db.GetDailyModeHint("").hintFirstLetter, 1);
  EXPECT_TRUE(prefs->HasKey("dailyModeHintOnDay_"));
}

TEST_F(DatabaseTest, StoredValuesThatDoNotParseCountAsAbsent) {
  prefs->SetString("NMOpenedBox1", "{broken");
  prefs->SetString("openedHintsRegularMode_1", "not json");
  // Well-formed JSON, but a list where the record is an object, so it counts as absent too.
  prefs->SetString("freeHints", "[3,3,3]");
  prefs->SetString("dailyModeHintOnDay_2021-05-03", "");
  // Empties the captured log, so that the lines checked below come from the reads that follow.
  platform::TakeCapturedLog();

  EXPECT_TRUE(db.GetOpenedBox(1).rebuses.empty());
  // The fallback record still carries the number that was asked for, just as for a box that was
  // never saved.
  EXPECT_EQ(db.GetOpenedBox(1).orderNumber, 1);
  EXPECT_FALSE(db.CheckIfLevelCompletedBefore(1, 0));
  EXPECT_FALSE(db.GetBoughtHints(1, 0).exists);
  db.GetHintStatus();
  EXPECT_EQ(db.hintStatus.hint1, 3);
  EXPECT_EQ(db.GetDailyModeHint("2021-05-03").dateOfRebus, "2021-05-03");
  bool logged = false;
  for (const std::string& line : platform::TakeCapturedLog()) {
    // The wording is free; one line must name the key, so that a damaged save can be traced.
    logged = logged || line.find("NMOpenedBox1") != std::string::npos;
  }
  EXPECT_TRUE(logged);

  // Writing over a broken value starts from zeros.
  db.SetBoughtHints(1, 0, 0, 1);
  RegModeRebusHint repaired = db.GetBoughtHints(1, 0);
  EXPECT_TRUE(repaired.exists);
  EXPECT_EQ(repaired.hintWhatsDrawn, 0);
  EXPECT_EQ(repaired.hintFirstLetter, 1);
}

TEST_F(DatabaseTest, ResetKeepsOnlyCoinsAndTodaysRewardDay) {
  prefs->SetInt("money", 750);
  // The value of D comes out under DailyD after the reset, and the old key is gone.
  prefs->SetInt("D", 12);
  prefs->SetInt("LastStage", 4);
  // Float, string and box records are stored as well, so the reset is checked against each type of
  // value and not just integers.
  prefs->SetFloat("Volume", 1.f);
  prefs->SetString("freeHints", R"({"hint1":1,"hint2":1,"hint3":1})");
  prefs->SetInt("UserCreated", 1);
  db.SaveCurrentBox(MakeBox(1, 2, 2));
  // Fills the list, so that its absence after the reset means that it was dropped; otherwise old
  // progress would live on in memory.
  db.GetAllOpenedBoxes(2);

  db.ClearAllPlayerData();

  const std::vector<std::pair<std::string, Value>> expected{
      {"DailyD", Value(12)}, {"money", Value(750)}, {"reset", Value(1)}};
  EXPECT_EQ(Stored(), expected);
  EXPECT_FALSE(db.newModeSaves.has_value());
}

TEST_F(DatabaseTest, FullWipeLeavesResetAndAHundredCoins) {
  prefs->SetInt("money", 750);
  prefs->SetInt("D", 12);
  // Both forms of the reward day are stored, and the full wipe must remove the two of them.
  prefs->SetInt("DailyD", 12);
  db.GetAllOpenedBoxes(3);

  db.TestClearAll();

  // The coins are set to a fixed 100 whatever they were before, here 750.
  const std::vector<std::pair<std::string, Value>> expected{{"money", Value(100)}, {"reset", Value(1)}};
  EXPECT_EQ(Stored(), expected);
  EXPECT_FALSE(db.newModeSaves.has_value());
}

// Operations on a store file; a second store opened on the same file sees only what was flushed.
class DatabaseFlushTest : public ::testing::Test {
 protected:
  // The process id and the test name give each test a folder of its own. It is removed first, in
  // case an earlier run with the same id left files behind.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("rebus_core_flush_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string path;
};

TEST_F(DatabaseFlushTest, OnlyTheFlushingOperationsReachTheDisk) {
  struct Case {
    const char* name;
    std::function<void(NewModePlayerDatabase&)> run;
    const char* key;
    // Whether the key must be on disk as soon as the call returns, without any separate save.
    bool flushes;
  };
  const Case cases[] = {
      {"SetPlayersMoney", [](auto& d) { d.SetPlayersMoney(5); }, "money", false},
      {"SetBoughtHints", [](auto& d) { d.SetBoughtHints(1, 0, 1, 0); }, "openedHintsRegularMode_1", true},
      {"SaveCurrentBox", [](auto& d) { d.SaveCurrentBox(MakeBox(1, 1, 1)); }, "NMOpenedBox1", true},
      {"SaveLastOpenedBox", [](auto& d) { d.SaveLastOpenedBox(2); }, "NMLastOpenedBox", true},
      {"SetCurrentDayDailyRebusDone", [](auto& d) { d.SetCurrentDayDailyRebusDone(1); },
       "currentDayDailyDone", true},
      {"SetHintStatus",
       [](auto& d) {
         // Loads the counts first, as a caller would, so that SetHintStatus writes the starting
         // values of 3.
         d.GetHintStatus();
         d.SetHintStatus();
       },
       "freeHints", false},
      {"SetDailyModeHint",
       [](auto& d) {
         d.SetDailyModeHint(DailyModeHint{"2021-05-03", 1, 0, 0});
       },
       "dailyModeHintOnDay_2021-05-03", false},
      {"SetAnimationWasShown", [](auto& d) { d.SetAnimationWasShown(1, 0); }, "AnimationShownBox1", false},
      {"SetLVLCompleteCounter", [](auto& d) { d.SetLVLCompleteCounter(); }, "lvlCompleteCounter", false},
      {"ClearAllPlayerData", [](auto& d) { d.ClearAllPlayerData(); }, "reset", true},
  };
  for (const Case& c : cases) {
    // Each row starts without a file, so the reader cannot see a key from an earlier row.
    std::filesystem::remove(path);
    auto writer = engine::PlayerPrefs::Open(path);
    NewModePlayerDatabase db(*writer);
    c.run(db);
    // Shows that the key was written at all; without this, a call that does nothing would pass as
    // one that does not flush.
    EXPECT_TRUE(writer->HasKey(c.key)) << c.name;
    // The writer is still open here, so what the reader finds was flushed by the call itself and
    // not on closing.
    auto reader = engine::PlayerPrefs::Open(path);
    EXPECT_EQ(reader->HasKey(c.key), c.flushes) << c.name;
  }
}

TEST_F(DatabaseFlushTest, AFlushCarriesEarlierUnflushedWrites) {
  auto writer = engine::PlayerPrefs::Open(path);
  NewModePlayerDatabase db(*writer);
  // This call does not flush on its own; the next one does, and it must take the coins with it. A
  // flush thus covers the whole store and not just the key that was written last.
  db.SetPlayersMoney(120);
  db.SaveLastOpenedBox(1);
  auto reader = engine::PlayerPrefs::Open(path);
  EXPECT_EQ(reader->GetInt("money"), 120);
}

}  // namespace
}  // namespace rebus
