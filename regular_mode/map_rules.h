#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rebus {

// How the map draws one stage box.
struct StageLook {
  enum class Kind { Untouched, Open, Locked };
  Kind kind = Kind::Untouched;
  int lockPicture = 0;  // 1..4 for Locked: which of "Lock_1".."Lock_4" shows
};

// The looks of stages 1..maxStages (element 0 is stage 1) for "LastStage" = lastStage. Stage 1 is always
// open. With every stage open (lastStage == maxStages) every stage is open. Otherwise stages 2 to
// lastStage − unlock open, and stages from lastStage + 1 + unlock on get the lock pictures 1, 2, 3, 4, 1, …
// in turn; with unlock the newest stage (and the one after it) keep what they show for the unlock animation.
std::vector<StageLook> PlanStageLooks(int lastStage, int maxStages, bool unlock);

// The badge of an open stage with `completed` of its nine rebuses solved.
struct BadgeLook {
  bool done = false;    // all nine solved: the solved mark shows, the counter is empty, the background green
  std::string counter;  // otherwise the rebuses solved of nine, "0/9" .. "8/9"
};
BadgeLook BadgeFor(int completed);

// The value to write to "lastBoxToFocusOn" after drawing the badges, or nothing to leave it. Looks at the
// stages 1 .. lastStage − 1 in order and stops at the first whose solved count (completedIn(stage)) is not
// 0: stage 1 leaves the key, a later stage s writes s; none (or lastStage ≤ 1) writes 2.
std::optional<int> FocusToWrite(int lastStage, const std::function<int(int stage)>& completedIn);

// The column's scroll value (0 top, 1 bottom) for MoveToStageBeingOpened: 0 below stage 2, else
// (target − 2) / stageEntries (the entries of the Stages array, index 0 included).
float StageScrollValue(int targetStage, int stageEntries);

// The scroll value of MoveToLastStage for "lastBoxToFocusOn" = a: 4a / (195 − a) from 3 on, else 0.
float LastStageScrollValue(int lastBoxToFocusOn);

// What the lock window says for a tap on locked stage `tapped` while "LastStage" is lastStage: its title
// names that stage; its text tells how it opens (the stage after the last open one opens by solving the
// last one's rebuses or by four videos; a later one waits its turn, since videos open the next in order).
struct LockWindowWording {
  std::string title;
  std::string text;
};
LockWindowWording LockWindowTextFor(int tapped, int lastStage);

// Whether tapping open stage n shows the rate request first: stage 10 while "Rated" is absent, stage 20
// while "Rated" is not 2.
bool ShouldAskToRate(int stage, bool ratedPresent, int rated);

// The "Rated" value a rate-window button writes: 2 for "RateBtn" / "rate", 1 for "LaterBtn", none otherwise.
std::optional<int> RatedValueFor(const std::string& buttonName);

}  // namespace rebus
