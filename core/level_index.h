#pragma once

namespace rebus {

// Number of rebuses in every regular-mode stage.
inline constexpr int kRebusesPerStage = 9;

// The 1-based running number of a regular-mode rebus: stage counted from 1, place from 0.
constexpr int LevelIndex(int stage, int place) {
  return stage * kRebusesPerStage + place - 8;
}

}  // namespace rebus
