/*
 * Builds the stage for the authoring tool's tests: a running server, four sample pictures and the
 * tool itself, started headless with a config written into the test's data folder. SetUp has to
 * succeed first, because LaunchTool hands the tool the server's address and the pictures folder.
 * After that a test drives the tool through its UI paths and reads the server's side as a player.
 */
#include "tests/flows/authoring_flow_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace flows {

namespace fs = std::filesystem;

void AuthoringFlowTest::SetUp() {
  FlowTest::SetUp();
  ASSERT_TRUE(server.Start()) << "rebus-server did not start";
  pictures = dataDir / "pictures";
  fs::create_directories(pictures);
  // Widths come out as 30, 40, 50 and 60, so a test can tell from the width alone which picture
  // the server returns.
  for (int i = 0; i < 4; ++i)
    refserver_test::WritePng(pictures / ("card_" + std::to_string(i) + ".png"), 30 + 10 * i, 24,
                             static_cast<unsigned char>(40 * i + 20));
}

AuthoringFlowTest::Credentials AuthoringFlowTest::ServerCredentials() {
  // Filled by position, and all four fields are strings, so a swapped pair would still compile.
  return {refserver_test::kAdminCode, "admin", refserver_test::kAdminPassword,
          refserver_test::kAdminBoxDevice};
}

void AuthoringFlowTest::LaunchTool(const Credentials& credentials) {
  const char* source = std::getenv("REBUS_SOURCE_DIR");
  const fs::path config = dataDir / "config";
  fs::create_directories(config);
  fs::copy_file(fs::path(source ? source : ".") / "config" / "default.json", config / "default.json",
                fs::copy_options::overwrite_existing);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool starts. Empty credentials are written as empty strings.
  std::ofstream(config / "local.json") << Json{
      {"admin",
       {{"code", credentials.code},
        {"user", credentials.user},
        {"password", credentials.password},
        {"boxId", credentials.boxId}}}}.dump();
  const char* bin = std::getenv("REBUS_BIN_DIR");
  const std::vector<std::string> argv = {std::string(bin ? bin : "bin") + "/rebus",
                                         "--admin",
                                         "--headless",
                                         "--drive",
                                         "--data-dir",
                                         (dataDir / "game").string() + "/",
                                         "--config",
                                         (config / "default.json").string(),
                                         "--server",
                                         server.process.BaseUrl(),
                                         "--admin-pictures",
                                         pictures.string(),
                                         "--verbose"};
  ASSERT_TRUE(game.Start(argv, (dataDir / "stderr.log").string()));
  ASSERT_EQ(SceneIndex(), 5);
}

bool AuthoringFlowTest::WaitReal(const std::function<bool()>& condition, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!condition()) {
    // The condition is tested before the deadline, so one that already holds succeeds at once. A
    // tool that has exited ends the wait early.
    if (std::chrono::steady_clock::now() > deadline || !game.Running()) return false;
    Advance(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string AuthoringFlowTest::Status() {
  return TextAt("AdminPanel/Footer/StatusLine/Text");
}

void AuthoringFlowTest::Press(const std::string& path) {
  Click("AdminPanel/" + path);
}

// Nothing here clears the field; a caller replacing text that stays there must delete it first.
void AuthoringFlowTest::TypeInto(const std::string& fieldPath, const std::string& text) {
  Press(fieldPath);
  Cmd({{"cmd", "type"}, {"text", text}});
  Cmd({{"cmd", "key"}, {"key", "enter"}});
}

std::string AuthoringFlowTest::PlayerToken() {
  if (playerToken.empty()) {
    auto client = server.Client();
    playerToken = refserver_test::LoginDevice(*client, "flow-player-device");
  }
  return playerToken;
}

nlohmann::json AuthoringFlowTest::PlayerGet(const std::string& path, int* status) {
  auto client = server.Client();
  auto res = client->Get(path, refserver_test::Bearer(PlayerToken()));
  // Status 0 means that no reply came at all.
  if (status) *status = res ? res->status : 0;
  return res ? refserver_test::Json(res->body) : nlohmann::json();
}

}  // namespace flows
