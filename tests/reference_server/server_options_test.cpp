// The command line of rebus-server: every option the help text names is read, and every option is named.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "reference_server/server_options.h"

namespace refserver {
namespace {

// A value each option accepts.
std::string ValueFor(const std::string& option) {
  // Each value must get through the parser's own checks, because the test expects no error at all;
  // a plain "x" would not do as a time.
  if (option == "--now") return "2026-02-28T23:30:00";
  if (option == "--public-url") return "http://example.test";
  // Covers the numeric options: any name containing "-ms", such as --latency-ms, also gets 7.
  if (option.find("-ms") != std::string::npos || option == "--port" || option == "--threads" ||
      option == "--max-connections-per-client")
    return "7";
  return "x";
}

TEST(ServerOptionsTest, TheHelpTextNamesEveryOptionAndEachIsRead) {
  std::string usage = ServerUsage();
  std::set<std::string> named;
  // A name ends at the first character that is neither a lower-case letter nor a dash, so "--port"
  // followed by a space is taken as "--port". The set then folds repeated mentions into one.
  std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
    named.insert(it->str());
  const std::set<std::string> flags{"--hash-password", "--help"};
  for (const std::string& name : named) {
    ServerOptions options;
    std::vector<std::string> args{name};
    if (!flags.count(name)) args.push_back(ValueFor(name));
    // A certificate without its key is refused, as the next test shows, so each half is given its
    // partner here.
    if (name == "--tls-cert") args.insert(args.end(), {"--tls-key", "k"});
    if (name == "--tls-key") args.insert(args.end(), {"--tls-cert", "c"});
    EXPECT_EQ(ParseServerOptions(args, options), std::nullopt) << name;
  }
  // The loop above sees only what the help text mentions; this list catches an option that
  // vanished from it.
  for (const char* expected :
       {"--port", "--host", "--db", "--content", "--config", "--now", "--tls-cert", "--tls-key",
        "--public-url", "--request-log", "--threads", "--latency-ms", "--head-timeout-ms",
        "--idle-timeout-ms", "--max-connections-per-client", "--hash-password", "--help"})
    EXPECT_TRUE(named.count(expected)) << expected << " is missing from the help text";
}

TEST(ServerOptionsTest, BadValuesAreRefusedWithTheirReason) {
  const std::vector<std::vector<std::string>> cases{
      {"--port", "70000"},
      {"--latency-ms", "-1"},
      {"--now", "2026-02-30T00:00:00"},
      {"--threads", "0"},
      {"--tls-cert", "c"},
      {"--unknown"},
      {"--max-connections-per-client", "many"},
  };
  for (const auto& args : cases) {
    ServerOptions options;
    auto error = ParseServerOptions(args, options);
    ASSERT_TRUE(error.has_value()) << args[0];
    // Six characters keep "--port" whole but cut "--tls-cert" to "--tls-", so a message that
    // speaks of the missing --tls-key matches as well.
    EXPECT_NE(error->find(args[0].substr(0, 6)), std::string::npos) << *error;
  }
  ServerOptions pinned;
  ASSERT_EQ(ParseServerOptions({"--now", "2026-02-28T23:30:00"}, pinned), std::nullopt);
  // The time is read as UTC: 2026-01-01 is 1767225600, plus 58 days (5011200) and 23.5 hours
  // (84600).
  EXPECT_EQ(pinned.startTime, 1772321400);
}

}  // namespace
}  // namespace refserver
