#include "tests/flows/driver_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace flows {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

nlohmann::json Failure(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

}  // namespace

DriverClient::~DriverClient() {
  Kill();
}

bool DriverClient::Start(const std::vector<std::string>& argv, const std::string& stderrFile) {
  if (argv.empty() || pid_ > 0) return false;
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  signal(SIGPIPE, SIG_IGN);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    if (err >= 0) close(err);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  pid_ = pid;
  toChild_ = in[1];
  fromChild_ = out[0];
  pending_.clear();
  return true;
}

nlohmann::json DriverClient::Send(const nlohmann::json& command) {
  if (toChild_ < 0) return Failure("driver not running");
  const std::string line = command.dump() + "\n";
  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = write(toChild_, line.data() + written, line.size() - written);
    if (n <= 0) return Failure("cannot write to the game");
    written += static_cast<size_t>(n);
  }
  std::optional<std::string> reply = ReadLine(replyTimeoutSeconds);
  if (!reply) return Failure("no reply to " + command.dump());
  nlohmann::json parsed = nlohmann::json::parse(*reply, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Failure("reply is not a JSON object: " + *reply);
  return parsed;
}

std::optional<std::string> DriverClient::ReadLine(double timeoutSeconds) {
  const auto deadline = Deadline(timeoutSeconds);
  for (;;) {
    if (const size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (fromChild_ < 0) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fromChild_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready <= 0) continue;
    char chunk[8192];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) {
      close(fromChild_);
      fromChild_ = -1;
      return std::nullopt;
    }
    pending_.append(chunk, static_cast<size_t>(n));
  }
}

std::optional<int> DriverClient::Quit(double timeoutSeconds) {
  if (toChild_ >= 0) {
    const std::string line = "{\"cmd\":\"quit\"}\n";
    (void)!write(toChild_, line.data(), line.size());
  }
  return CloseAndWait(timeoutSeconds);
}

std::optional<int> DriverClient::CloseAndWait(double timeoutSeconds) {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  return WaitExit(timeoutSeconds);
}

std::optional<int> DriverClient::WaitExit(double timeoutSeconds) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = Deadline(timeoutSeconds);
  while (Clock::now() < deadline) {
    // Keep its output flowing so a full pipe cannot stall the exit.
    if (fromChild_ >= 0) {
      pollfd p{fromChild_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        char chunk[8192];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n > 0) {
          pending_.append(chunk, static_cast<size_t>(n));
        } else {
          close(fromChild_);
          fromChild_ = -1;
        }
      }
    } else {
      usleep(10000);
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      if (fromChild_ >= 0) close(fromChild_);
      fromChild_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + WTERMSIG(status);
    }
  }
  Kill();
  return std::nullopt;
}

void DriverClient::Kill() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  for (int* fd : {&toChild_, &fromChild_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

}  // namespace flows
