/*
 * Starts the game binary headless with a chosen seed and server, and reads the fortune wheel
 * through node paths. ServerAt starts servers on demand and keeps them in one list, found by their
 * clock text, until TearDownTestSuite destroys them together. A wheel test launches the game,
 * calls OpenWheel, clicks the spin button and waits in WaitForSpinToEnd; only then does
 * AmountUnderThePointer give the final sector.
 */
#include "tests/flows/rewards_flow_fixture.h"

#include <cmath>
#include <cstdlib>

#include "tests/reference_server/running_server.h"

namespace flows {

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::vector<RewardsFlow::Server>& RewardsFlow::Servers() {
  static std::vector<Server> servers;
  return servers;
}

std::string RewardsFlow::ServerAt(const std::string& now) {
  for (const Server& server : Servers()) {
    // The match is on the exact text. A relaunch for the same day gets the server already running,
    // whose clock is not set back.
    if (server.now == now) return server.server->process.BaseUrl();
  }
  auto server = std::make_unique<refserver_test::RunningServer>();
  if (!server->Start({"--now", now})) {
    // A fatal assertion cannot be used in a function that returns a string. The failed server is
    // not stored, so the next call tries again.
    ADD_FAILURE() << "rebus-server did not start";
    return "http://127.0.0.1:9";
  }
  Servers().push_back({now, std::move(server)});
  return Servers().back().server->process.BaseUrl();
}

void RewardsFlow::TearDownTestSuite() {
  Servers().clear();
}

void RewardsFlow::LaunchGame(int seed, const std::string& server) {
  const std::string binary = EnvOr("REBUS_BIN_DIR", "bin") + "/rebus";
  ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
  const std::vector<std::string> argv = {binary,
                                         "--headless",
                                         "--drive",
                                         "--data-dir",
                                         dataDir.string() + "/",
                                         "--config",
                                         EnvOr("REBUS_SOURCE_DIR", ".") + "/config/default.json",
                                         "--server",
                                         server.empty() ? "http://127.0.0.1:9" : server,
                                         "--seed",
                                         std::to_string(seed),
                                         "--verbose"};
  ASSERT_TRUE(game.Start(argv, (dataDir / "stderr.log").string()));
}

void RewardsFlow::StartAtMainMenu(int seed, const std::string& server) {
  LaunchGame(seed, server);
  ReachMainMenu();
}

std::string RewardsFlow::Wheel(const std::string& child) {
  return "MainMenu/FortuneWheel/Fortune/" + child;
}

void RewardsFlow::OpenWheel() {
  Click("MainMenu/Top/Fortune/FortuneBTN");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(Wheel("Wheel")); }, 2)) << "the wheel did not open";
  Advance(1.0);  // the wheel slides in
}

bool RewardsFlow::WaitForSpinToEnd() {
  // The spin button reads "Удачи!" from the press until the spin is over.
  if (!WaitUntil([&] { return SpinText() == "Удачи!"; }, 2)) return false;
  // The wait for the start comes first because a check right after the click could still see the
  // old caption and take the spin for finished.
  return WaitUntil([&] { return SpinText() != "Удачи!"; }, 40, 0.5);
}

// The labels' world positions turn with the disc, so the label nearest to the pointer names the
// sector. Without positions the result is empty and matches no amount.
std::string RewardsFlow::AmountUnderThePointer() {
  const std::vector<double> pointer = Vector(Wheel("Pointer"), "worldPosition");
  std::string nearest;
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    const std::string label = Wheel("Wheel/Disc/Amount_" + std::to_string(i));
    const std::vector<double> p = Vector(label, "worldPosition");
    if (p.size() < 2 || pointer.size() < 2) continue;
    const double d = std::hypot(p[0] - pointer[0], p[1] - pointer[1]);
    if (d < best) {
      best = d;
      nearest = TextAt(label);
    }
  }
  return nearest;
}

}  // namespace flows
