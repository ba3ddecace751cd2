#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/flows/flow_fixture.h"

namespace refserver_test {
struct RunningServer;
}

namespace flows {

// Flows of the rewards, ads and services. The game starts with a seed of the test's choosing, offline from
// any server (a closed loopback port) or with a rebus-server on loopback whose clock gives the server day.
class RewardsFlow : public FlowTest {
 protected:
  // Starts the game with the seed and the game server (empty: none).
  void LaunchGame(int seed, const std::string& server = "");
  // Starts the game and waits for the main menu.
  void StartAtMainMenu(int seed, const std::string& server = "");

  // A rebus-server whose clock starts at `now` (UTC, "2021-05-03T14:30:12"), shared by the suite.
  static std::string ServerAt(const std::string& now);

  // --- the fortune wheel of the main menu ---
  // A path in the menu's wheel window ("SpinBtn", "Wheel/Disc/Amount_0", ...).
  static std::string Wheel(const std::string& child);
  // Taps the top bar's wheel button and waits until the wheel has slid in.
  void OpenWheel();
  // Waits until a spin has started and is completely over; false when it never ended.
  bool WaitForSpinToEnd();
  // The amount the disc shows under the pointer.
  std::string AmountUnderThePointer();
  std::string SpinText() { return TextAt(Wheel("SpinBtn/Text")); }
  // The local ad network's state.
  Json AdsState() { return Cmd({{"cmd", "ads"}})["ads"]; }

  static void TearDownTestSuite();

 private:
  struct Server {
    std::string now;
    std::unique_ptr<refserver_test::RunningServer> server;
  };
  static std::vector<Server>& Servers();
};

}  // namespace flows
