#pragma once

#include <string>

#include "core/level_index.h"

namespace rebus::level_keys {

// Keys of the preferences store written by regular-mode level play.
inline constexpr char kAllLevelPrefix[] = "allLevel_";                  // + level index: solved, counted
inline constexpr char kDoneLevelPrefix[] = "doneLevel_";                // + level index: solved (marks)
inline constexpr char kCompletedInStagePrefix[] = "CompletedInStage_";  // + stage
inline constexpr char kLastStage[] = "LastStage";
inline constexpr char kScore[] = "score";
inline constexpr char kUserDoneRebus[] = "userDoneRebus";
inline constexpr char kFirstLetterPrefix[] = "FL_";  // + stage + place
inline constexpr char kAdsWatched[] = "adsWatched";
inline constexpr char kTut[] = "Tut";
inline constexpr char kHandOnLC[] = "HandOnLC";
inline constexpr char kBrainHintFreeUsed[] = "BrainHintFreeused";

// "allLevel_" + the level index of a place.
inline std::string AllLevel(int stage, int place) {
  return kAllLevelPrefix + std::to_string(LevelIndex(stage, place));
}
// "doneLevel_" + the level index of a place.
inline std::string DoneLevel(int stage, int place) {
  return kDoneLevelPrefix + std::to_string(LevelIndex(stage, place));
}
// "CompletedInStage_" + stage.
inline std::string CompletedInStage(int stage) {
  return kCompletedInStagePrefix + std::to_string(stage);
}
// "FL_" + stage + place, the digits written one after the other.
inline std::string FirstLetter(int stage, int place) {
  return kFirstLetterPrefix + std::to_string(stage) + std::to_string(place);
}

}  // namespace rebus::level_keys
