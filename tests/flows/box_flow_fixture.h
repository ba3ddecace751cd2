#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/flows/flow_fixture.h"
#include "tests/reference_server/server_process.h"

namespace flows {

// The server's clock starts at this time (UTC), on day 3 of its month.
inline constexpr char kServerStart[] = "2021-05-03T10:00:00";
inline constexpr int kServerDayOfMonth = 3;

// One rebus of the content's boxes: its accepted answers and its number of cards.
struct BoxRebus {
  std::vector<std::string> words;
  int cards = 0;
};

// The boxes the game server is seeded with (content/boxes/boxes.json), box 1 first.
const std::vector<std::vector<BoxRebus>>& ContentBoxes();

// A real rebus-server on a free loopback port, seeded from the repository's content, with a request log.
class BoxServer {
 public:
  // Starts it (extra arguments appended); false when it did not come up.
  bool Start(const std::vector<std::string>& extra = {});
  std::string Url() const { return process_.BaseUrl(); }
  int Port() const { return process_.Port(); }
  // The paths of every request so far, in the order they were served.
  std::vector<std::string> RequestPaths() const;

 private:
  refserver_test::TempDir dir_;
  refserver_test::ServerProcess process_;
};

// A flow of the box mode on the real game against a real rebus-server. The tests of a suite share one
// server; each test plays on its own data folder (so its own device and account).
class BoxFlowTest : public FlowTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Starts the game against the suite's server (or `url`).
  void LaunchGame(const std::string& url = "");
  // The first-run overlays count as seen (flows that are not about them).
  void SkipTutorials();
  // From the start to the box list with every box laid out (online).
  void EnterBoxMode(const std::string& url = "");
  // Steps the simulated clock in small steps while real time passes (the network is real), until the
  // condition holds or `seconds` of real time have gone.
  bool WaitReal(const std::function<bool()>& condition, double seconds = 15);
  // Scrolls the box list until box `number` is on screen and taps it.
  void ClickBox(int number);
  // Taps box `number` and waits until its rebuses take taps.
  void OpenBox(int number);
  // Taps the thumbnail of rebus `place` (0-based) and waits until its answer field takes taps.
  void OpenBoxRebus(int place);
  // The level view's title ("Ребус 3 из 9").
  std::string RebusTitle();
  // Types into the answer field (emptied first) and presses Enter.
  void AnswerBox(const std::string& text);
  // Waits for the level-complete window's `button`, presses it and waits until the window has gone.
  void PressWindowButton(const std::string& button);
  // Presses the device's back key and lets `seconds` pass.
  void Back(double seconds = 1.0);
  bool Showing(const std::string& name);
  // The save file of a box index in this test's data folder.
  std::filesystem::path SaveFile(int index) const;

  static inline BoxServer* server = nullptr;
};

}  // namespace flows
