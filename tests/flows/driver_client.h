#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"

namespace flows {

// A running `rebus --drive` process: one JSON command a line in, one JSON reply a line out. Every read
// has a time-out, so a game that stops answering fails the caller instead of hanging it.
class DriverClient {
 public:
  DriverClient() = default;
  ~DriverClient();
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;

  // Starts the program with the arguments; its standard error goes to `stderrFile`.
  bool Start(const std::vector<std::string>& argv, const std::string& stderrFile);
  // Whether the process is running (started and not yet reaped).
  bool Running() const { return child_ && child_->running(); }
  // Sends one command and returns its reply; {"ok":false,"error":...} when the reply is missing,
  // late or not JSON.
  nlohmann::json Send(const nlohmann::json& command);
  // Sends "quit" and waits for the exit; the exit code, or nullopt when it had to be killed.
  std::optional<int> Quit(double timeoutSeconds = 20);
  // Closes standard input and waits for the exit (nullopt when killed after the time-out).
  std::optional<int> CloseAndWait(double timeoutSeconds = 20);
  // Kills the process at once, as a crash or the system would (nothing is saved on the way out).
  void Kill();
  // Seconds a reply may take before the command counts as hung.
  double replyTimeoutSeconds = 30;

 private:
  std::unique_ptr<ChildProcess> child_;
};

}  // namespace flows
