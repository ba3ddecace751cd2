/*
 * Answers sign-in on the spot from a preset answer and builds a one-line leaderboard from the best
 * score known. ShowLeaderboard does nothing until Authenticate has succeeded; after that it counts
 * the showing, logs the lines and hands them to the callback.
 */
#include "services/local_game_service.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/log.h"
#include "services/services_keys.h"

namespace rebus {

void LocalGameService::Authenticate(std::function<void(bool success)> done) {
  signedIn_ = signInAnswer_;
  if (done) done(signedIn_);
}

void LocalGameService::ReportScore(int score) {
  reported_ = std::max(reported_, score);
}

std::vector<LeaderboardEntry> LocalGameService::Leaderboard() const {
  int score = reported_;
  // Without a running engine or its preferences only the reported score counts. With 120 reported
  // and 150 stored, the line shows 150.
  if (engine::Engine* e = engine::Engine::TryGet(); e && e->prefs())
    score = std::max(score, e->prefs()->GetInt(keys::kScore));
  return {{playerName, score, 1}};
}

void LocalGameService::ShowLeaderboard() {
  if (!signedIn_) return;
  ++shown_;
  const std::vector<LeaderboardEntry> lines = Leaderboard();
  for (const LeaderboardEntry& line : lines)
    platform::Logf("leaderboard {}. {} {}", line.rank, line.player, line.score);
  if (onShowLeaderboard) onShowLeaderboard(lines);
}

}  // namespace rebus
