#pragma once

// The desktop game service's leaderboard screen: a dialog over the scene with one row per line (rank,
// player, score), closed by its button or the back key.

#include <vector>

#include "services/game_service_port.h"
#include "shell/ui/dialog.h"

namespace rebus::ui {

// Shows the lines in the active scene's leaderboard dialog "Leaderboard" (made on first use); returns it.
DialogParts ShowLeaderboardScreen(const std::vector<LeaderboardEntry>& lines);

}  // namespace rebus::ui
