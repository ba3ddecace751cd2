#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rebus {

// One line of a leaderboard.
struct LeaderboardEntry {
  std::string player;
  int score = 0;
  int rank = 0;  // from 1
};

// The platform's game service: the local player's sign-in and the leaderboard.
class GameServicePort {
 public:
  virtual ~GameServicePort() = default;

  // Signs the local player in; `done` gets whether it succeeded.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  // Reports the player's score on the game's leaderboard.
  virtual void ReportScore(int score) = 0;
  // Shows the service's leaderboard screen.
  virtual void ShowLeaderboard() = 0;
};

}  // namespace rebus
