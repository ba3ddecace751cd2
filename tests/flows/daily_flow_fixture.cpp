/*
 * Plays the daily rebus and its calendar on the real game, with a separate server for each test.
 * The server's database and request log sit in the test's data folder, and its clock is pinned, as
 * is the game's, so dates come out the same on each run. A test launches the game, unlocks the
 * daily mode, enters it and waits for the rebus or the calendar before tapping. Answers and
 * requests can be checked outside the game, through a helper login and the log.
 */
#include "tests/flows/daily_flow_fixture.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace flows {

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  // Without the variable, the content and the configuration are looked up from the working
  // directory.
  return dir != nullptr && *dir != '\0' ? dir : ".";
}

}  // namespace

void DailyFlowTest::SetUp() {
  // The base set-up comes first because the server's paths are built from dataDir.
  FlowTest::SetUp();
  requestLog = dataDir / "requests.jsonl";
  ASSERT_TRUE(server.Start({"--db", (dataDir / "server.db").string(), "--content", SourceDir() + "/content",
                            "--config", SourceDir() + "/reference_server/default_config.json", "--now",
                            serverStart, "--request-log", requestLog.string()}))
      << "rebus-server did not start";
  // The address is taken after the server has started and before a test launches the game.
  serverUrl = server.BaseUrl();
}

void DailyFlowTest::TearDown() {
  FlowTest::TearDown();
  // The server stops last, after the base class has done its own teardown, the reverse of the
  // set-up order.
  server.Stop();
}

void DailyFlowTest::LaunchGame() {
  Launch();
  // Before the first frame, so the login already carries the device's zone.
  Cmd({{"cmd", "clock"}, {"now", kDeviceTime}, {"utc_offset_minutes", kDeviceZoneMinutes}});
  // The pinned day's daily reward is taken and the map's wheel tutorial seen: neither covers the screen.
  SetIntPref("DailyD", 3);
  SetIntPref("fortuneWheelTutorial", 2);
}

// Only the game restarts. The server keeps its database and log, so Requests afterwards returns
// entries from both runs. LaunchGame also sets the clock and the preferences again.
void DailyFlowTest::RestartGame() {
  QuitGame();
  LaunchGame();
}

bool DailyFlowTest::WaitForServer(const std::function<bool()>& condition, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline || !game.Running()) return false;
    // Both clocks have to move: the step lets the game act on a reply, and the sleep below gives
    // the server real time to send one.
    Advance(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<Json> DailyFlowTest::Requests(const std::string& method, const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(requestLog);
  for (std::string line; std::getline(in, line);) {
    Json json = Json::parse(line, nullptr, false);
    // Method and path must match exactly, so a request for one calendar date is not counted under
    // another. Lines that are not JSON objects are passed over.
    if (json.is_object() && json.value("method", "") == method && json.value("path", "") == path)
      out.push_back(json);
  }
  return out;
}

// Asks the server directly for a date's word, under a device id of its own. An empty string means
// the login or the calendar request failed.
std::string DailyFlowTest::AnswerOn(const std::string& date) {
  httplib::Client client("127.0.0.1", server.Port());
  client.set_read_timeout(10);
  const std::string body = R"({"deviceId":"daily-flow-helper"})";
  // The result is ignored on purpose: on a second call the account may already exist, and the
  // login below decides whether it can be used.
  client.Post("/users", body, "application/json");
  auto login = client.Post("/users/login", httplib::Headers{{"timeZone", "UTC+3"}}, body, "application/json");
  if (!login || login->status != 200) return {};
  const std::string token = Json::parse(login->body, nullptr, false).value("accessToken", "");
  auto rebus = client.Get("/calendar/" + date, httplib::Headers{{"Authorization", "Bearer " + token}});
  if (!rebus || rebus->status != 200) return {};
  return Json::parse(rebus->body, nullptr, false).value("rebusWord", "");
}

void DailyFlowTest::UnlockDaily() {
  SetIntPref("origModeFirstTutorial", 1);
  // Waiting 2.5 s covers one full polling interval with half a second to spare, so the button is
  // ready for EnterDaily.
  Advance(2.5);  // the menu polls its buttons every 2 s
}

void DailyFlowTest::EnterDaily() {
  Click("MainMenu/Modes/BTNDaily");
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 4; }, 5, 0.1)) << "the daily scene never loaded";
}

void DailyFlowTest::WaitForDailyRebus() {
  // The text box taking taps is the sign that the rebus has arrived. That depends on the server,
  // so real time must pass too.
  ASSERT_TRUE(WaitForServer([&] {
    return ClickableAt("DailyRebus/Center/MainScreen/InputObjects/InputBG/TextBoxStart");
  })) << "the daily rebus never took answers";
}

void DailyFlowTest::WaitForCalendar() {
  ASSERT_TRUE(WaitForServer([&] { return ActiveAt("DailyRebus/Center/CalendarScreen/CalendarPanel"); }))
      << "the calendar never showed";
}

void DailyFlowTest::AnswerDaily(const std::string& text) {
  TypeAnswer(text);
  Cmd({{"cmd", "key"}, {"key", "enter"}});
}

std::string DailyFlowTest::MayCell(int day) {
  // Cells are numbered through the grid and day 1 sits at kMay2021FirstColumn, so day 10 is nine
  // cells further on.
  return "DailyRebus/Center/CalendarScreen/CalendarPanel/Grid/Item" +
         std::to_string(kMay2021FirstColumn + day - 1);
}

void DailyFlowTest::PlayMayDay(int day) {
  Click(MayCell(day));
  // Play takes taps only after a day has been picked, so the cell is clicked first and the button
  // awaited.
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt("DailyRebus/Center/CalendarScreen/Play"); }, 1, 0.05));
  Click("DailyRebus/Center/CalendarScreen/Play");
}

void DailyFlowTest::WaitForResultToLeave() {
  ASSERT_TRUE(WaitUntil(
      [&] {
        // Both halves are needed: the window being gone does not by itself show that the calendar
        // has taken its place.
        return !ActiveAt("DailyRebus/Center/LevelComplete") &&
               ActiveAt("DailyRebus/Center/CalendarScreen/CalendarPanel");
      },
      10, 0.25))
      << "the result window did not give way to the calendar";
}

}  // namespace flows
