#pragma once

#include <string>

#include "core/level_index.h"

// Every key of the preferences store, in one table. A key written "literal" + n is the literal with the
// decimal digits of n appended without separator; + date appends a "yyyy-MM-dd" date. Code never spells
// a key outside this table (tests/core/key_table_test.cpp checks the sources).
namespace rebus::keys {

// Kept by the player progress store (NewModePlayerDatabase).
inline constexpr char kMoney[] = "money";                                // the player's coins
inline constexpr char kOpenedBoxPrefix[] = "NMOpenedBox";                // + box number: its OpenedBox record
inline constexpr char kLastOpenedBox[] = "NMLastOpenedBox";              // highest box with a completed rebus
inline constexpr char kAnimationShownBoxPrefix[] = "AnimationShownBox";  // + box number: unlock shown
inline constexpr char kRegularHintsPrefix[] = "openedHintsRegularMode_";  // + level index: bought hints
inline constexpr char kDailyHintPrefix[] = "dailyModeHintOnDay_";         // + date: hints used that day
inline constexpr char kFreeHints[] = "freeHints";                         // the HintStatus record
inline constexpr char kCurrentDayDailyDone[] = "currentDayDailyDone";
inline constexpr char kShouldOpenDailyRebus[] = "shouldOpenDailyRebus";
inline constexpr char kCompletedWholeOrigMode[] = "completedWholeOrigMode";
inline constexpr char kFirstTutorialStart[] = "firstTutorialStart";
inline constexpr char kBuyCardTutorial[] = "buyCardTutorial";
inline constexpr char kHintTutorialOpened[] = "hintTutorialOpened";
inline constexpr char kLvlCompleteCounter[] = "lvlCompleteCounter";
inline constexpr char kFortuneWheelTutorial[] = "fortuneWheelTutorial";
inline constexpr char kOrigModeFirstTutorial[] = "origModeFirstTutorial";
inline constexpr char kMenuBrainWasShown[] = "menuBrainWasShown";
inline constexpr char kCalendarBrainWasShown[] = "calenarBrainWasShown";

// Read and written directly by the regular mode and the shell.
inline constexpr char kLastStage[] = "LastStage";                       // highest unlocked stage, 1-based
inline constexpr char kCompletedInStagePrefix[] = "CompletedInStage_";  // + stage: solved rebuses (0 to 9)
inline constexpr char kAllLevelPrefix[] = "allLevel_";                  // + level index: solved, counted
inline constexpr char kDoneLevelPrefix[] = "doneLevel_";                // + level index: solved (marks)
inline constexpr char kFirstLetterPrefix[] = "FL_";                     // + stage + place: first letter
inline constexpr char kScore[] = "score";
inline constexpr char kUserDoneRebus[] = "userDoneRebus";
inline constexpr char kLevels[] = "levels";
inline constexpr char kAdsWatched[] = "adsWatched";
inline constexpr char kLastBoxToFocusOn[] = "lastBoxToFocusOn";
inline constexpr char kTut[] = "Tut";
inline constexpr char kHandOnLC[] = "HandOnLC";
inline constexpr char kBrainHintFreeUsed[] = "BrainHintFreeused";
inline constexpr char kRated[] = "Rated";
inline constexpr char kVolume[] = "Volume";    // float
inline constexpr char kAspect[] = "Aspect";    // float
inline constexpr char kCamZoom[] = "CamZoom";  // float
inline constexpr char kReset[] = "reset";
inline constexpr char kUpdate1[] = "Update1";
inline constexpr char kUpdate2[] = "Update2";
inline constexpr char kStars[] = "Stars";

// Kept by other subsystems (removed by a reset as well).
inline constexpr char kUserCreated[] = "UserCreated";  // accounts
inline constexpr char kNext[] = "Next";                // server clock
inline constexpr char kServerDay[] = "D";              // server clock: the server day
inline constexpr char kServerHour[] = "H";
inline constexpr char kServerMinute[] = "M";
inline constexpr char kServerSecond[] = "S";
inline constexpr char kWeeklyRebus[] = "WR";
inline constexpr char kDailyRewardDay[] = "DailyD";  // the day whose daily reward was taken
inline constexpr char kDayOfUnlock[] = "DP";         // weekly rebus: "H" when its answer field unlocked
inline constexpr char kPencils[] = "Pensil";         // weekly rebus: pencils held, 0 to 4
inline constexpr char kDailyCoinsPaidOn[] = "dailyCoinsPaidOn";  // daily rebus: date whose solve was paid
inline constexpr char kDailyPendingReports[] =
    "dailyPendingReports";                                   // daily rebus: solves not yet delivered
inline constexpr char kFortuneCount[] = "FortuneCount";      // fortune wheel: free spins
inline constexpr char kLastTimeReward[] = "LastTimeReward";  // daily reward
inline constexpr char kFinishedBox1[] = "finishedBox1";      // box tutorial, fortune wheel
// Fortune wheel: 1 while a spin paid by a video has not paid out.
inline constexpr char kFortuneVideoSpin[] = "FortuneVideoSpin";

// The fixed keys of the table.
inline constexpr const char* kFixed[] = {kMoney,
                                         kLastOpenedBox,
                                         kFreeHints,
                                         kCurrentDayDailyDone,
                                         kShouldOpenDailyRebus,
                                         kCompletedWholeOrigMode,
                                         kFirstTutorialStart,
                                         kBuyCardTutorial,
                                         kHintTutorialOpened,
                                         kLvlCompleteCounter,
                                         kFortuneWheelTutorial,
                                         kOrigModeFirstTutorial,
                                         kMenuBrainWasShown,
                                         kCalendarBrainWasShown,
                                         kLastStage,
                                         kScore,
                                         kUserDoneRebus,
                                         kLevels,
                                         kAdsWatched,
                                         kLastBoxToFocusOn,
                                         kTut,
                                         kHandOnLC,
                                         kBrainHintFreeUsed,
                                         kRated,
                                         kVolume,
                                         kAspect,
                                         kCamZoom,
                                         kReset,
                                         kUpdate1,
                                         kUpdate2,
                                         kStars,
                                         kUserCreated,
                                         kNext,
                                         kServerDay,
                                         kServerHour,
                                         kServerMinute,
                                         kServerSecond,
                                         kWeeklyRebus,
                                         kDailyRewardDay,
                                         kDayOfUnlock,
                                         kPencils,
                                         kDailyCoinsPaidOn,
                                         kDailyPendingReports,
                                         kFortuneCount,
                                         kLastTimeReward,
                                         kFinishedBox1,
                                         kFortuneVideoSpin};
// The prefixes of the table (a number or a date follows).
inline constexpr const char* kPrefixes[] = {kOpenedBoxPrefix, kAnimationShownBoxPrefix, kRegularHintsPrefix,
                                            kDailyHintPrefix, kCompletedInStagePrefix,  kAllLevelPrefix,
                                            kDoneLevelPrefix, kFirstLetterPrefix};

// A key literal followed by the decimal digits of n.
inline std::string Numbered(const char* prefix, int n) {
  return prefix + std::to_string(n);
}
// "allLevel_" + the level index of a place.
inline std::string AllLevel(int stage, int place) {
  return Numbered(kAllLevelPrefix, LevelIndex(stage, place));
}
// "doneLevel_" + the level index of a place.
inline std::string DoneLevel(int stage, int place) {
  return Numbered(kDoneLevelPrefix, LevelIndex(stage, place));
}
// "CompletedInStage_" + stage.
inline std::string CompletedInStage(int stage) {
  return Numbered(kCompletedInStagePrefix, stage);
}
// "FL_" + stage + place, the digits written one after the other.
inline std::string FirstLetter(int stage, int place) {
  return kFirstLetterPrefix + std::to_string(stage) + std::to_string(place);
}

}  // namespace rebus::keys
