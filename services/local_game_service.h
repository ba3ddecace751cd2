#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/game_service_port.h"

namespace rebus {

// The desktop build's game service: one local player who signs in at once, and a leaderboard with that
// player's own score (the store's "score" unless a higher one was reported). Showing the leaderboard hands
// its lines to `onShowLeaderboard` (the game draws them) and logs them.
class LocalGameService : public GameServicePort {
 public:
  void Authenticate(std::function<void(bool success)> done) override;
  void ReportScore(int score) override;
  void ShowLeaderboard() override;

  // The lines shown: the local player's best score.
  std::vector<LeaderboardEntry> Leaderboard() const;
  // Whether sign-in succeeds (true by default).
  void SetSignInAnswer(bool success) { signInAnswer_ = success; }
  bool signedIn() const { return signedIn_; }
  // How often the leaderboard was shown.
  int shownCount() const { return shown_; }

  // The local player's name on the leaderboard.
  std::string playerName = "Вы";
  // Receives the lines each time the leaderboard is shown.
  std::function<void(const std::vector<LeaderboardEntry>&)> onShowLeaderboard;

 private:
  bool signInAnswer_ = true;
  bool signedIn_ = false;
  int reported_ = 0;
  int shown_ = 0;
};

}  // namespace rebus
