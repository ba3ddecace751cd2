#pragma once

#include <string>

namespace rebus::keys {

// Keys of the preferences store kept by the player progress store.
inline constexpr char kMoney[] = "money";
inline constexpr char kOpenedBoxPrefix[] = "NMOpenedBox";
inline constexpr char kLastOpenedBox[] = "NMLastOpenedBox";
inline constexpr char kAnimationShownBoxPrefix[] = "AnimationShownBox";
inline constexpr char kRegularHintsPrefix[] = "openedHintsRegularMode_";
inline constexpr char kDailyHintPrefix[] = "dailyModeHintOnDay_";
inline constexpr char kFreeHints[] = "freeHints";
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
inline constexpr char kServerDay[] = "D";
inline constexpr char kDailyRewardDay[] = "DailyD";
inline constexpr char kReset[] = "reset";

// A key literal followed by the decimal digits of n.
inline std::string Numbered(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

}  // namespace rebus::keys
