/*
 * Holds the bookkeeping behind a solved rebus: the score, the saved progress, the event names and
 * the ad counter. RecordSolve writes to the preferences and the database, using RebusScore on a
 * first solve, and FirstSolveEvents builds names from the record it returns. StepAdCounter works
 * on plain values and leaves storing the count and showing the ad to its caller.
 */
#include "regular_mode/new_game_manager_rules.h"

#include <algorithm>

#include "core/new_mode_player_database.h"
#include "core/pending_prize.h"
#include "core/prefs_keys.h"
#include "core/saturating.h"
#include "engine/player_prefs.h"
#include "platform/log.h"

namespace rebus {

namespace {
constexpr int kMaxCountedMistakes = 5;
constexpr int kFullScore = 1000;
constexpr int kScorePerMistake = 200;
}  // namespace

// Two mistakes give 1000 - 200 * 2 = 600. Five or more give 0, and a negative count is treated as
// none.
int RebusScore(int mistakes) {
  const int counted = std::clamp(mistakes, 0, kMaxCountedMistakes);
  return kFullScore - kScorePerMistake * counted;
}

// The presence of the allLevel key, not its value, marks a repeated solve. A repeat adds no score,
// progress or prize, but bought hints are reset either way.
SolveRecord RecordSolve(NewModePlayerDatabase& db, int stage, int place, int mistakes, int maxStages,
                        int prize) {
  engine::PlayerPrefs& prefs = db.Prefs();
  SolveRecord record;
  record.mistakes = mistakes;
  const std::string allLevel = keys::AllLevel(stage, place);
  if (prefs.HasKey(allLevel)) {
    platform::Log("Pass = true");
    record.donePreviously = true;
    record.userDoneRebus = prefs.GetInt(keys::kUserDoneRebus);
  } else {
    platform::Log("Pass = false");
    prefs.SetInt(allLevel, 1);
    const std::string completedKey = keys::CompletedInStage(stage);
    const int completed = AddSaturating(prefs.GetInt(completedKey), 1);
    prefs.SetInt(completedKey, completed);
    // The count grows by one per first solve, so equality lets a stage unlock the next one once.
    // With maxStages 14, a lastStage of 13 becomes 14, while 14 stays as it is.
    if (completed == 9) {
      const int lastStage = prefs.GetInt(keys::kLastStage);
      platform::Logf("last stage is: {}", lastStage);
      if (lastStage < maxStages) {
        prefs.SetInt(keys::kLastStage, AddSaturating(lastStage, 1));
        record.unlockSt = true;
      }
    }
    record.mistakes = std::min(mistakes, kMaxCountedMistakes);
    record.score = RebusScore(record.mistakes);
    prefs.SetInt(keys::kScore, AddSaturating(prefs.GetInt(keys::kScore), record.score));
    record.userDoneRebus = AddSaturating(prefs.GetInt(keys::kUserDoneRebus), 1);
    prefs.SetInt(keys::kUserDoneRebus, record.userDoneRebus);
    // The prize is kept with the solve, so a game closed while the window shows still pays it.
    pending_prize::Keep(prefs, prize);
    prefs.Save();
    const std::string firstLetter = keys::FirstLetter(stage, place);
    if (prefs.HasKey(firstLetter)) prefs.DeleteKey(firstLetter);
  }
  db.SetBoughtHints(stage, place, 0, 0);
  return record;
}

std::vector<std::string> FirstSolveEvents(const std::string& pushId, int stage, int place,
                                          const SolveRecord& record) {
  const std::string where =
      "_pictavo_number_" + std::to_string(stage) + "_number_of_rebus_" + std::to_string(place);
  // For stage 2, place 3 and one mistake, the first name ends in
  // "_rebus_1_pictavo_number_2_number_of_rebus_3".
  return {
      "UserID_" + pushId + "_number_of_mistakes_in_rebus_" + std::to_string(record.mistakes) + where,
      "UserID_" + pushId + "_score_in_rebus_" + std::to_string(record.score) + where,
      "Number_of_completed_rebus_by_User_" + std::to_string(record.userDoneRebus),
      "level_complete",
  };
}

// From stage 3 on and online, a count of 0 goes to 1, then 2; the next call shows the ad and
// returns to 0. If no ad is ready, the count stays at 2 and the following call tries again.
AdCounterStep StepAdCounter(int stage, bool online, int adsWatched, bool interstitialReady) {
  AdCounterStep step{adsWatched, false, false};
  if (stage < 3 || !online) return step;
  if (adsWatched < 2) {
    step.adsWatched = adsWatched + 1;
    step.changed = true;
  } else if (interstitialReady) {
    step.adsWatched = 0;
    step.showInterstitial = true;
    step.changed = true;
  }
  return step;
}

}  // namespace rebus
