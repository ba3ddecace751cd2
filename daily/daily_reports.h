#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class PlayerPrefs;
}

namespace rebus {

class ServerController;

namespace daily {

// A solve whose report has not reached the server yet.
struct PendingReport {
  std::string date;       // "yyyy-MM-dd"
  std::string rebusWord;  // the server's own answer
};

// The reports kept in the store ("dailyPendingReports").
std::vector<PendingReport> PendingReports(const engine::PlayerPrefs& prefs);

// Reports a solved rebus (today's through "/rebuses/daily/guess", a past day's through "/calendar/" + date)
// and keeps it in the store until the server has answered, so a solve made while the connection drops is
// sent again later (by its date).
void ReportSolve(ServerController& server, const std::string& date, const std::string& answer, bool today);

// Sends every kept report again by its date; `delivered` runs after each one the server took.
void ResendPendingReports(ServerController& server, std::function<void()> delivered = nullptr);

}  // namespace daily
}  // namespace rebus
