#pragma once

// Flows of the authoring tool: `rebus --admin` played through its driver against a real rebus-server
// started with the reference server tests' content and administrator config.

#include <filesystem>
#include <string>

#include "tests/flows/flow_fixture.h"
#include "tests/reference_server/running_server.h"

namespace flows {

class AuthoringFlowTest : public FlowTest {
 protected:
  void SetUp() override;

  // What the tool's config/local.json holds.
  struct Credentials {
    std::string code, user, password, boxId;
  };
  // The credentials the test server accepts (code, identity user and password, granted box device).
  static Credentials ServerCredentials();

  // Starts `rebus --admin` on this test's data folder against the server, with these credentials and the
  // pictures folder.
  void LaunchTool(const Credentials& credentials);
  // Steps the game in small steps until the condition holds or `realSeconds` of real time passed (the
  // server answers in real time, however fast the game's clock runs).
  bool WaitReal(const std::function<bool()>& condition, double realSeconds = 10);
  // The status line's text.
  std::string Status();
  // Taps an object of the tool ("AdminPanel/" + path) and expects the tap to press it.
  void Press(const std::string& path);
  // Focuses a field of the tool, types and presses Enter.
  void TypeInto(const std::string& fieldPath, const std::string& text);
  // A player's bearer token from the server (a device of its own).
  std::string PlayerToken();
  // A player's GET of a path: the reply's JSON (null when it is not JSON) and status.
  nlohmann::json PlayerGet(const std::string& path, int* status = nullptr);

  refserver_test::RunningServer server;
  std::filesystem::path pictures;  // PNG files card_0.png … card_3.png, 30 + i × 10 pixels wide
  std::string playerToken;
};

}  // namespace flows
