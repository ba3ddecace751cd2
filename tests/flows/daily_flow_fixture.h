#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/flows/flow_fixture.h"
#include "tests/reference_server/server_process.h"

namespace flows {

// The server's pinned start (UTC) and the device's local time and zone in every daily flow: today is
// Monday 2021-05-03 for both, week 85 of the weekly rebus.
inline constexpr char kServerStart[] = "2021-05-03T14:30:12";
inline constexpr char kDeviceTime[] = "2021-05-03T17:30:12";
inline constexpr int kDeviceZoneMinutes = 180;
// May 2021 begins on a Saturday: the calendar's cell "Item" + (6 + day - 1) shows a day of it.
inline constexpr int kMay2021FirstColumn = 6;

// A flow on the real game against a real rebus-server on loopback, seeded from the repository's content,
// with its clock pinned and every request logged.
class DailyFlowTest : public FlowTest {
 protected:
  void SetUp() override;
  // The server clock's start (a test fixture may pin another before SetUp).
  std::string serverStart = kServerStart;
  void TearDown() override;

  // Starts the game on this test's data folder against the server, with the device clock pinned.
  void LaunchGame();
  // Quits the game and starts it again on the same data folder.
  void RestartGame();
  // Steps the game's clock a little at a time until the condition holds, with short real pauses so that
  // loopback replies arrive; false after `realSeconds` of real time (generous: a busy machine is slow).
  bool WaitForServer(const std::function<bool()>& condition, double realSeconds = 60);
  // The requests the server logged with that method and path, oldest first.
  std::vector<Json> Requests(const std::string& method, const std::string& path);
  // The answer of a date's daily rebus, asked of the server by a device of the test's own.
  std::string AnswerOn(const std::string& date);

  // Lets the daily mode open (a regular-mode rebus solved before).
  void UnlockDaily();
  // Taps the menu's daily button and waits for scene 4.
  void EnterDaily();
  // Waits until the daily rebus on screen takes answers.
  void WaitForDailyRebus();
  // Waits until the calendar is on screen.
  void WaitForCalendar();
  // Types an answer into the daily rebus's field and presses Done.
  void AnswerDaily(const std::string& text);
  // The path of a calendar cell of May 2021.
  std::string MayCell(int day);
  // Chooses a day of May 2021 on the calendar and presses Play.
  void PlayMayDay(int day);
  // Waits until the result window has left and the calendar is back.
  void WaitForResultToLeave();

  refserver_test::ServerProcess server;
  std::filesystem::path requestLog;
};

}  // namespace flows
