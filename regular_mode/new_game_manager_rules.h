#pragma once

#include <string>
#include <vector>

namespace rebus {

class NewModePlayerDatabase;

// Score of a first solve: 1000 less 200 per wrong attempt, attempts counted up to 5.
int RebusScore(int mistakes);

// What a solve did to the store (onLevelComplete steps 3 to 5).
struct SolveRecord {
  bool donePreviously = false;  // "allLevel_" was present: nothing was counted
  bool unlockSt = false;        // the solve completed the stage and opened the next one
  int mistakes = 0;             // wrong attempts, clamped to 5 on a first solve
  int score = 0;                // added to "score" (0 for a repeated solve)
  int userDoneRebus = 0;        // "userDoneRebus" after the solve
};

// Books a solve of `place` (0-based) in `stage`: on a first solve marks it, counts it in its stage,
// unlocks the next stage when this was the ninth (while "LastStage" is below maxStages), adds the score,
// counts "userDoneRebus", keeps `prize` as the pending prize ("pendingLevelPrize", paid when the window
// closes or at the next start), flushes and deletes its first-letter key. Either way clears its bought
// hints.
SolveRecord RecordSolve(NewModePlayerDatabase& db, int stage, int place, int mistakes, int maxStages,
                        int prize = 0);

// The analytics events of a first solve, in sending order (the last, "level_complete", also carries the
// integer parameter "level_complete" = userDoneRebus).
std::vector<std::string> FirstSolveEvents(const std::string& pushId, int stage, int place,
                                          const SolveRecord& record);

// The interstitial counter's step for one solve.
struct AdCounterStep {
  int adsWatched = 0;  // the value to store
  bool showInterstitial = false;
  bool changed = false;  // adsWatched must be written
};
// From stage 3 and online: counts up to 2, then shows a ready interstitial and restarts at 0; without a
// ready one stays at 2. Below stage 3 or offline nothing happens.
AdCounterStep StepAdCounter(int stage, bool online, int adsWatched, bool interstitialReady);

}  // namespace rebus
