/*
 * Drives the game as a child process through an exchange of single lines: a command is written as
 * JSON and exactly one reply line is read before the next. Transport and parse failures become
 * replies with "ok" false, so callers check one shape. Start has to succeed first.
 */
#include "tests/flows/driver_client.h"

namespace flows {

namespace {

nlohmann::json Failure(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

}  // namespace

DriverClient::~DriverClient() = default;

bool DriverClient::Start(const std::vector<std::string>& argv, const std::string& stderrFile) {
  // A running child is refused, since replacing it would lose the process in use; one that has
  // ended may be replaced.
  if (argv.empty() || Running()) return false;
  child_ = std::make_unique<ChildProcess>(argv, stderrFile);
  return child_->started();
}

nlohmann::json DriverClient::Send(const nlohmann::json& command) {
  if (!Running()) return Failure("driver not running");
  if (!child_->WriteLine(command.dump())) return Failure("cannot write to the game");
  std::optional<std::string> reply = child_->ReadLine(replyTimeoutSeconds);
  if (!reply) return Failure("no reply to " + command.dump());
  // Parsing without exceptions gives a discarded value for bad text, which the next line turns
  // into a failure reply.
  nlohmann::json parsed = nlohmann::json::parse(*reply, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Failure("reply is not a JSON object: " + *reply);
  return parsed;
}

std::optional<int> DriverClient::Quit(double timeoutSeconds) {
  if (Running()) child_->WriteLine(R"({"cmd":"quit"})");
  return CloseAndWait(timeoutSeconds);
}

void DriverClient::Kill() {
  if (child_) child_->Kill();
}

std::optional<int> DriverClient::CloseAndWait(double timeoutSeconds) {
  if (!child_ || !child_->started()) return std::nullopt;
  child_->CloseInput();
  return child_->Wait(timeoutSeconds);
}

}  // namespace flows
