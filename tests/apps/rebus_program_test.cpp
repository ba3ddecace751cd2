/*
 * Runs the game's executable as a child process and checks it from the outside, through its
 * replies, exit codes, error output and the files it leaves. The fixture gives each test its own
 * data directory, and the command lines built here point the program at it. Driver tests start the
 * program with DriveArgs and talk to it through Send, one JSON line out and one back; the others
 * run it once to its end and look at the result. Settings pass between sessions only through the
 * store file in that directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/player_prefs.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// An empty variable counts as unset: with REBUS_BIN_DIR="" the binary is still looked for at
// bin/rebus, not at /rebus.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string RebusBinary() {
  return EnvOr("REBUS_BIN_DIR", "bin") + "/rebus";
}
std::string DefaultConfig() {
  return EnvOr("REBUS_SOURCE_DIR", ".") + "/config/default.json";
}

class RebusProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name plus process id keeps tests running in parallel out of each other's store. An id
    // can come round again, so leftovers are removed before the directory is made.
    dataDir = fs::temp_directory_path() /
              (std::string("rebus_program_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // A fatal failure here skips the test body, so a missing binary is reported by its path;
    // TearDown still runs.
    ASSERT_TRUE(fs::exists(RebusBinary())) << RebusBinary();
  }
  void TearDown() override { fs::remove_all(dataDir); }

  std::vector<std::string> DriveArgs() const {
    return {RebusBinary(),    "--headless", "--drive",      "--data-dir",
            dataDir.string(), "--config",   DefaultConfig()};
  }

  // Sends a command and parses the one reply line.
  static Json Send(ChildProcess& rebus, const std::string& line) {
    // The checks here are non-fatal because gtest's ASSERT macros need a function returning void.
    // Without a reply the caller gets {"ok":false}, so its own check on "ok" fails too.
    EXPECT_TRUE(rebus.WriteLine(line));
    std::optional<std::string> reply = rebus.ReadLine();
    if (!reply) {
      ADD_FAILURE() << "no reply to " << line;
      return Json{{"ok", false}};
    }
    // With exceptions off, bad JSON gives a discarded value instead of throwing out of the test.
    Json parsed = Json::parse(*reply, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << *reply;
    return parsed;
  }

  fs::path dataDir;
};

TEST_F(RebusProgram, DriverSessionChangesTheStoreAndQuitPersistsIt) {
  {
    ChildProcess rebus(DriveArgs());
    ASSERT_TRUE(rebus.started());
    Json scene = Send(rebus, R"({"cmd":"scene"})");
    EXPECT_EQ(scene["ok"], true);
    EXPECT_EQ(scene["index"], 0);

    Json bad = Send(rebus, "this is not json");
    EXPECT_EQ(bad, Json::parse(R"({"ok":false,"error":"malformed JSON"})"));
    EXPECT_EQ(Send(rebus, R"({"cmd":"warp"})")["ok"], false);

    // Tap the first clickable object of the start scene, wherever the scene put it.
    Json tree = Send(rebus, R"({"cmd":"tree"})")["tree"];
    std::string clickable;
    // Depth-first walk with an explicit stack; the last entry is taken first, so later siblings
    // are visited before earlier ones. A node without "clickable" or "children" reads as null,
    // which is not true and loops zero times.
    std::vector<Json> stack(tree.begin(), tree.end());
    while (!stack.empty() && clickable.empty()) {
      Json node = stack.back();
      stack.pop_back();
      if (node["clickable"] == true) clickable = node["path"];
      for (const auto& child : node["children"]) stack.push_back(child);
    }
    if (!clickable.empty()) {
      Json tap = Send(rebus, Json{{"cmd", "tap"}, {"path", clickable}}.dump());
      EXPECT_EQ(tap["ok"], true);
      EXPECT_FALSE(tap["hit"].is_null());
    }

    EXPECT_EQ(Send(rebus, R"({"cmd":"set_pref","key":"driverProbe","int":100})")["ok"], true);
    EXPECT_EQ(Send(rebus, R"({"cmd":"set_pref","key":"driverName","string":"Ёжик"})")["ok"], true);
    Json prefs = Send(rebus, R"({"cmd":"prefs"})")["prefs"];
    EXPECT_EQ(prefs["driverProbe"], Json::parse(R"({"type":"int","value":100})"));
    EXPECT_EQ(Send(rebus, R"({"cmd":"quit"})"), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(rebus.Wait(), 0);
    EXPECT_EQ(rebus.RestOfOutput(), "");  // nothing but replies on standard output
  }

  // The store file holds what the session set.
  auto store = engine::PlayerPrefs::Open((dataDir / engine::kPlayerPrefsFileName).string());
  EXPECT_EQ(store->GetInt("driverProbe"), 100);
  EXPECT_EQ(store->GetString("driverName"), "Ёжик");
  // Lets go of this process's store before another session works on the same file.
  store.reset();

  // And a second session sees it.
  ChildProcess again(DriveArgs());
  EXPECT_EQ(Send(again, R"({"cmd":"prefs"})")["prefs"]["driverProbe"]["value"], 100);
  EXPECT_EQ(Send(again, R"({"cmd":"delete_pref","key":"driverProbe"})")["existed"], true);
  again.CloseInput();  // end of input quits like "quit"
  EXPECT_EQ(again.Wait(), 0);
  auto reopened = engine::PlayerPrefs::Open((dataDir / engine::kPlayerPrefsFileName).string());
  EXPECT_FALSE(reopened->HasKey("driverProbe"));
  EXPECT_EQ(reopened->GetString("driverName"), "Ёжик");
}

TEST_F(RebusProgram, DriverScreenshotWritesAPng) {
  ChildProcess rebus(DriveArgs());
  const fs::path shot = dataDir / "shot.png";
  Json reply = Send(rebus, Json{{"cmd", "screenshot"}, {"file", shot.string()}}.dump());
  EXPECT_EQ(reply["ok"], true) << reply.dump();
  std::ifstream in(shot, std::ios::binary);
  // Starts as eight zero bytes, so a missing or short file fails the comparison with the PNG
  // signature.
  std::string magic(8, '\0');
  in.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
  rebus.CloseInput();
  EXPECT_EQ(rebus.Wait(), 0);
}

TEST_F(RebusProgram, ScreenshotOptionRendersWithoutADisplay) {
  const fs::path shot = dataDir / "scene0.png";
  RunResult run = RunProgram({RebusBinary(), "--screenshot", shot.string(), "--scene", "0", "--advance",
                              "0.5", "--data-dir", dataDir.string(), "--config", DefaultConfig()});
  EXPECT_EQ(run.code, 0) << run.err;
  std::ifstream in(shot, std::ios::binary);
  std::string magic(8, '\0');
  in.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(RebusProgram, BadStartUpInputExitsWithCode2AndSaysWhy) {
  const fs::path broken = dataDir / "broken.json";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program reads it.
  std::ofstream(broken) << "{ \"serverUrl\": 5 }";
  const fs::path missing = dataDir / "absent.json";
  // The first two cases run the same command: the message must name both the file and the
  // offending key.
  const struct {
    std::vector<std::string> args;
    std::string mustMention;
  } cases[] = {
      {{"--headless", "--config", broken.string()}, broken.string()},
      {{"--headless", "--config", broken.string()}, "serverUrl"},
      {{"--headless", "--config", missing.string()}, missing.string()},
      {{"--headless", "--no-such-flag"}, "--no-such-flag"},
      {{"--headless", "--scene", "99", "--config", DefaultConfig()}, "99"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {RebusBinary(), "--data-dir", dataDir.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult run = RunProgram(argv);
    EXPECT_EQ(run.code, 2) << c.args.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.mustMention), std::string::npos) << run.err;
    // Errors belong on standard error; standard output must stay empty.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
