#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

// Command-line settings of the server.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  std::string dbPath = "rebus-server.db";
  std::string contentDir;            // seeds the server when given
  std::optional<int64_t> startTime;  // --now, Unix seconds
  std::string tlsCert;
  std::string tlsKey;
  std::string requestLog;
  std::string configPath;
  std::string publicUrl;  // base of absolute addresses; derived from host and port when empty
  int threads = 64;
  int latencyMs = 0;                  // every reply held back this long
  int headTimeoutMs = 10000;          // request line and headers as a whole
  int idleTimeoutMs = 5000;           // a keep-alive connection without a new request
  int maxConnectionsPerClient = 128;  // open connections of one client address
  bool hashPassword = false;          // print the hash of a password read from standard input
  bool help = false;
};

// Reads the arguments (without the program name); an error text on bad input.
std::optional<std::string> ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options);
// The usage text.
std::string ServerUsage();

}  // namespace refserver
