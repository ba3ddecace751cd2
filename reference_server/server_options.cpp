#include "reference_server/server_options.h"

#include <charconv>

#include "reference_server/civil_date.h"

namespace refserver {

namespace {

std::optional<int> ReadInt(const std::string& text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

std::string ServerUsage() {
  return "usage: rebus-server [--port N] [--host ADDRESS] [--db FILE] [--content DIR] [--now "
         "yyyy-MM-ddTHH:mm:ss]\n"
         "                    [--tls-cert FILE --tls-key FILE] [--request-log FILE] [--config FILE]\n"
         "                    [--public-url URL] [--threads N]\n"
         "       rebus-server --hash-password   (reads a password from standard input, prints its hash)\n";
}

std::optional<std::string> ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--hash-password") {
      options.hashPassword = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (i + 1 >= args.size())
      return arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
    const std::string& value = args[++i];
    if (arg == "--port") {
      auto port = ReadInt(value, 0, 65535);
      if (!port) return "--port must be a number from 0 to 65535";
      options.port = *port;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--db") {
      options.dbPath = value;
    } else if (arg == "--content") {
      options.contentDir = value;
    } else if (arg == "--now") {
      options.startTime = ParseIsoTimestamp(value);
      if (!options.startTime) return "--now must be written like 2021-05-03T14:30:12";
    } else if (arg == "--tls-cert") {
      options.tlsCert = value;
    } else if (arg == "--tls-key") {
      options.tlsKey = value;
    } else if (arg == "--request-log") {
      options.requestLog = value;
    } else if (arg == "--config") {
      options.configPath = value;
    } else if (arg == "--public-url") {
      options.publicUrl = value;
      while (!options.publicUrl.empty() && options.publicUrl.back() == '/') options.publicUrl.pop_back();
    } else if (arg == "--threads") {
      auto threads = ReadInt(value, 1, 1024);
      if (!threads) return "--threads must be a number from 1 to 1024";
      options.threads = *threads;
    } else {
      return "unknown argument " + arg;
    }
  }
  if (options.tlsCert.empty() != options.tlsKey.empty()) return "--tls-cert and --tls-key go together";
  return std::nullopt;
}

}  // namespace refserver
