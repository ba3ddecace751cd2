#pragma once

// Runs the game's reference server on a loopback port for one test and reads its request log.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"

namespace testing_server {

class ServerProcess {
 public:
  // Starts `rebus-server` from REBUS_BIN_DIR with a fresh database in `dir`; Port() is 0 when it failed.
  ServerProcess(const std::filesystem::path& dir, const std::string& now) {
    const char* bin = std::getenv("REBUS_BIN_DIR");
    const char* source = std::getenv("REBUS_SOURCE_DIR");
    if (!bin || !source) return;
    logFile_ = (dir / "requests.jsonl").string();
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{std::string(bin) + "/rebus-server", "--port", "0", "--host", "127.0.0.1",
                                 "--db", (dir / "server.db").string(), "--content",
                                 std::string(source) + "/content", "--now", now, "--request-log", logFile_},
        (dir / "server.stderr").string());
    while (std::optional<std::string> line = process_->ReadLine(10)) {
      if (std::sscanf(line->c_str(), "listening on %d", &port_) == 1) break;
    }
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
  std::unique_ptr<ChildProcess> process_;  // killed with this object: its database is thrown away
  int port_ = 0;
  std::string logFile_;
};

}  // namespace testing_server
