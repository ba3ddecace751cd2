#pragma once

// Runs the game's reference server on a loopback port for one test and reads its request log.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_server {

class ServerProcess {
 public:
  // Starts `rebus-server` from REBUS_BIN_DIR with a fresh database in `dir`; Port() is 0 when it failed.
  ServerProcess(const std::filesystem::path& dir, const std::string& now) {
    const char* bin = std::getenv("REBUS_BIN_DIR");
    const char* source = std::getenv("REBUS_SOURCE_DIR");
    if (!bin || !source) return;
    logFile_ = (dir / "requests.jsonl").string();
    const std::string exe = std::string(bin) + "/rebus-server";
    const std::string db = (dir / "server.db").string();
    const std::string content = std::string(source) + "/content";
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes takes its server down with it
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(exe.c_str(), exe.c_str(), "--port", "0", "--host", "127.0.0.1", "--db", db.c_str(), "--content",
              content.c_str(), "--now", now.c_str(), "--request-log", logFile_.c_str(), nullptr);
      std::_Exit(127);
    }
    ::close(out[1]);
    FILE* stream = ::fdopen(out[0], "r");
    char line[256] = {};
    while (stream && std::fgets(line, sizeof line, stream)) {
      if (std::sscanf(line, "listening on %d", &port_) == 1) break;
    }
    stdout_ = stream;
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);  // its database is thrown away; no need to wait for open connections to end
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_) std::fclose(stdout_);
  }

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Every request the server has logged so far, one JSON object each.
  std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(logFile_);
    std::string line;
    while (std::getline(in, line)) {
      auto value = nlohmann::json::parse(line, nullptr, false);
      if (!value.is_discarded()) out.push_back(std::move(value));
    }
    return out;
  }
  // The logged requests with this method and path.
  std::vector<nlohmann::json> Requests(const std::string& method, const std::string& path) const {
    std::vector<nlohmann::json> out;
    for (auto& request : Requests())
      if (request.value("method", "") == method && request.value("path", "") == path) out.push_back(request);
    return out;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  FILE* stdout_ = nullptr;
  std::string logFile_;
};

}  // namespace testing_server
