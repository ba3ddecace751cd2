/*
 * Turns the command line into a filled ServerOptions or an error text, and holds the usage text.
 * ParseServerOptions walks the arguments once, left to right: flags stand alone, other options
 * consume the argument after them, and numbers go through ReadInt with their own range. Values are
 * stored as they are met, so a repeated option keeps its last value and an error leaves earlier
 * ones already written. The first problem ends the parse.
 */
#include "reference_server/server_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "reference_server/civil_date.h"

namespace refserver {

namespace {

// Accepts the text only when the whole of it is a decimal number from low to high, both included.
// std::from_chars skips no blanks and takes no plus sign, so " 80" and "+80" are refused.
std::optional<int> ReadInt(const std::string& text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "80a" the parse succeeds, but end stops at the 'a', short of the text's end. A number too
  // large for int sets ec, while 65536 as a port parses well and fails on high.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

// The defaults named here are typed by hand, as are those in ServerOptions, so a changed default
// has to be edited in both.
std::string ServerUsage() {
  return R"(usage: rebus-server [options]
       rebus-server --hash-password < password-line

The game server, identity server, time service, picture host and cloud storage of the rebus game on one
port (see docs/server.md).

  --port N                        port to listen on; 0 picks a free one (default 8080). The first line on
                                  standard output is "listening on PORT".
  --host ADDRESS                  address to listen on (default 127.0.0.1)
  --db FILE                       SQLite database, created when missing (default rebus-server.db); its
                                  files live in FILE.files/
  --content DIR                   the content folder to seed from at start-up (daily, weekly, boxes)
  --config FILE                   the server's own configuration: identity users, administrator code,
                                  administrator accounts, token lifetimes, package extension
  --now yyyy-MM-ddTHH:mm:ss       start the server's clock at this UTC time; it runs on from there
  --tls-cert FILE --tls-key FILE  serve HTTPS with this PEM certificate and key
  --public-url URL                start of the absolute picture addresses (default http(s)://HOST:PORT)
  --request-log FILE              append one JSON line per request, secrets masked
  --threads N                     worker threads, each serving one request at a time (default 64)
  --latency-ms N                  hold every reply back N ms, for benchmarks and slow-network tests
  --head-timeout-ms N             time for a request line and headers as a whole (default 10000)
  --idle-timeout-ms N             a keep-alive connection without a new request is closed (default 5000)
  --max-connections-per-client N  open connections of one client address, IPv6 by /64 (default 128)
  --hash-password                 read one password or code line from standard input, print its hash
  --help, -h                      this text
)";
}

std::optional<std::string> ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--hash-password") {
      options.hashPassword = true;
      continue;
    }
    // Parsing goes on after this flag, so a bad argument further along still gives an error text.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    // A new option with a value needs an entry here and a branch below: without the entry it is
    // refused as unknown at once, without the branch it ends in the last else.
    static const char* const kValued[] = {"--port",
                                          "--host",
                                          "--db",
                                          "--content",
                                          "--now",
                                          "--tls-cert",
                                          "--tls-key",
                                          "--request-log",
                                          "--config",
                                          "--public-url",
                                          "--threads",
                                          "--latency-ms",
                                          "--head-timeout-ms",
                                          "--idle-timeout-ms",
                                          "--max-connections-per-client"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return "unknown argument " + arg;
    // The value is whatever comes next, even if it starts with dashes; just the end of the list
    // counts as missing.
    if (i + 1 >= args.size()) return arg + " needs a value";
    // Moving i here keeps the loop from reading the value as an option: for --port 8081 --help, i
    // goes from 0 to 1 here and to 2 in the loop.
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
      // Trailing slashes are cut, so "base//" becomes "base"; a value of slashes alone becomes
      // empty, the same as the default.
      options.publicUrl = value;
      while (!options.publicUrl.empty() && options.publicUrl.back() == '/') options.publicUrl.pop_back();
    } else if (arg == "--threads") {
      auto threads = ReadInt(value, 1, 1024);
      if (!threads) return "--threads must be a number from 1 to 1024";
      options.threads = *threads;
    } else if (arg == "--latency-ms") {
      auto ms = ReadInt(value, 0, 600000);
      if (!ms) return "--latency-ms must be a number from 0 to 600000";
      options.latencyMs = *ms;
    } else if (arg == "--head-timeout-ms") {
      auto ms = ReadInt(value, 1, 600000);
      if (!ms) return "--head-timeout-ms must be a number from 1 to 600000";
      options.headTimeoutMs = *ms;
    } else if (arg == "--idle-timeout-ms") {
      auto ms = ReadInt(value, 1, 600000);
      if (!ms) return "--idle-timeout-ms must be a number from 1 to 600000";
      options.idleTimeoutMs = *ms;
    } else if (arg == "--max-connections-per-client") {
      auto count = ReadInt(value, 1, 100000);
      if (!count) return "--max-connections-per-client must be a number from 1 to 100000";
      options.maxConnectionsPerClient = *count;
    } else {
      return "unknown argument " + arg;
    }
  }
  // Checked after the loop because the two can come in either order. The comparison is true when
  // exactly one of them is empty.
  if (options.tlsCert.empty() != options.tlsKey.empty()) return "--tls-cert and --tls-key go together";
  return std::nullopt;
}

}  // namespace refserver
