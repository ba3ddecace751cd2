// The game program's command line, log file and terminal output, run as the real binary.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/command_line.h"
#include "platform/log.h"
#include "platform/records.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset: REBUS_BIN_DIR="" still gives "bin/rebus", not
// "/rebus" at the root of the file system.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string RebusBinary() {
  return EnvOr("REBUS_BIN_DIR", "bin") + "/rebus";
}

// A file that cannot be opened gives "" and no error, so a log that was never written shows up as
// lines not found in the test below.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RebusLog : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("rebus_log_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by a killed run may have the same name; its old log
    // would mix with the lines checked here.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // A fatal failure in SetUp keeps the test body from running, so no session is started without
    // a binary.
    ASSERT_TRUE(fs::exists(RebusBinary())) << RebusBinary();
  }
  void TearDown() override { fs::remove_all(dataDir); }

  // A driver session that runs the start-up for a few seconds (the closed server port makes it log) and
  // returns what the driver's log command gave.
  std::vector<std::string> Session(bool verbose, std::string& stderrText) {
    std::vector<std::string> argv = {RebusBinary(),
                                     "--headless",
                                     "--drive",
                                     "--data-dir",
                                     dataDir.string(),
                                     "--config",
                                     EnvOr("REBUS_SOURCE_DIR", ".") + "/config/default.json",
                                     "--server",
                                     "http://127.0.0.1:9"};
    if (verbose) argv.push_back("--verbose");
    ChildProcess rebus(argv);
    EXPECT_TRUE(rebus.WriteLine(R"({"cmd":"advance","seconds":5})"));
    // One reply is read for each command. Without this read, the next ReadLine would return the
    // answer to "advance" in place of the log.
    EXPECT_TRUE(rebus.ReadLine());
    EXPECT_TRUE(rebus.WriteLine(R"({"cmd":"log"})"));
    std::optional<std::string> reply = rebus.ReadLine();
    // No quit command is sent: the end of input is what lets the program finish, so it has to come
    // before Wait.
    rebus.CloseInput();
    EXPECT_EQ(rebus.Wait(), 0);
    stderrText = rebus.ErrorOutput();
    std::vector<std::string> lines;
    // A missing reply becomes "", which does not parse, and the empty list returned then fails the
    // caller's ASSERT_FALSE.
    auto json = platform::ParseJson(reply.value_or(""));
    if (json && json->contains("lines"))
      for (const auto& line : (*json)["lines"]) lines.push_back(line.get<std::string>());
    return lines;
  }

  fs::path dataDir;
};

TEST_F(RebusLog, LinesGoToTheDataFolderAndTheTerminalOnlyWithVerbose) {
  std::string err;
  const std::vector<std::string> lines = Session(false, err);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(err, "");
  const std::string file = ReadFile(dataDir / platform::kLogFileName);
  for (const auto& line : lines) EXPECT_NE(file.find(line + "\n"), std::string::npos) << line;

  // Runs in the same data folder as the first session, so the file must still begin with what that
  // session left.
  const std::vector<std::string> again = Session(true, err);
  ASSERT_FALSE(again.empty());
  for (const auto& line : again) EXPECT_NE(err.find(line + "\n"), std::string::npos) << line;
  EXPECT_TRUE(ReadFile(dataDir / platform::kLogFileName).starts_with(file));  // appended
}

TEST(RebusHelp, ListsEveryOptionOfTheParserAndExitsZero) {
  for (const char* flag : {"--help", "-h"}) {
    RunResult run = RunProgram({RebusBinary(), flag});
    EXPECT_EQ(run.code, 0) << flag;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, platform::CommandLineUsage(RebusBinary()));
  }
  // Every option the text lists is one the parser takes, with a value where the text shows one.
  std::istringstream usage(platform::CommandLineUsage("rebus"));
  std::string line;
  std::vector<std::string> listed;
  while (std::getline(usage, line)) {
    if (!line.starts_with("  --")) continue;
    std::istringstream words(line);
    std::string flag, value;
    words >> flag >> value;
    std::vector<std::string> args{flag};
    // The second word counts as a value only when it is all capitals, so a description must not
    // open with a word like "A". The check for empty is needed because all_of is true for an empty
    // range.
    const bool takesValue = !value.empty() && std::all_of(value.begin(), value.end(), ::isupper);
    // A new placeholder whose option refuses "x" needs its own case here.
    if (takesValue) args.push_back(value == "N" || value == "S" ? "3" : "x");
    std::string error;
    EXPECT_TRUE(platform::ParseCommandLine(args, &error)) << line << ": " << error;
    if (!takesValue) {
      EXPECT_FALSE(platform::ParseCommandLine({flag, "x"}, &error)) << flag;  // the stray word is refused
    }
    listed.push_back(flag);
  }
  // Order counts too, so an option added to the usage text must be added here at the same place.
  EXPECT_EQ(listed, (std::vector<std::string>{"--data-dir", "--config", "--seed", "--server", "--headless",
                                              "--drive", "--screenshot", "--scene", "--advance", "--admin",
                                              "--admin-pictures", "--verbose", "--help"}));
}

}  // namespace
