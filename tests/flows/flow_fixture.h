#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/flows/driver_client.h"

namespace flows {

using Json = nlohmann::json;

// The answer text colour at rest: red 99, green 48, blue 2 of 255 (as the driver rounds it).
inline constexpr double kAnswerRed = 99.0 / 255, kAnswerGreen = 48.0 / 255, kAnswerBlue = 2.0 / 255;

// The answers of one stage, places 0 to 8, from the game's content.
std::vector<std::string> StageAnswers(int stage);
// The settings file every flow starts the game with (config/default.json).
Json DefaultSettings();

// A test that plays the real `rebus` binary through the automation driver, on a data folder of its own.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // --- the program ---
  // Starts the game on this test's data folder (again after QuitGame: same folder), with `serverUrl`.
  void Launch();
  // The same with every outside address at `url`.
  void Launch(const std::string& url);
  // Sends "quit" and expects a clean exit.
  void QuitGame();
  // Kills the game at once (no quit handlers, no save on the way out).
  void KillGame();
  // Sends a command; a reply that is not ok fails the test.
  Json Cmd(const Json& command);
  // Sends a command and returns the reply whatever it is.
  Json TryCmd(const Json& command);

  // --- simulated time ---
  void Advance(double seconds);
  // Steps the clock by `step` until `condition` holds; false when `maxSeconds` passed first.
  bool WaitUntil(const std::function<bool()>& condition, double maxSeconds, double step = 0.1);
  double GameTime();
  int SceneIndex();

  // --- the scene tree ---
  // The node at `path`, or null when there is none.
  Json Node(const std::string& path);
  // Every path of objects with that name.
  std::vector<std::string> FindAll(const std::string& name);
  // The first path of an object with that name (empty, and a failure, when there is none).
  std::string PathOf(const std::string& name);
  // The first path of `name` that lies below `ancestor` (a name).
  std::string PathBelow(const std::string& ancestor, const std::string& name);
  bool ActiveAt(const std::string& path);
  bool ClickableAt(const std::string& path);
  std::string TextAt(const std::string& path);
  // A vector member of the node ("position", "worldPosition", "scale", "color", "textColor").
  std::vector<double> Vector(const std::string& path, const std::string& member);
  // Taps the object; the reply.
  Json Tap(const std::string& path);
  // Taps the object and expects the tap to press it.
  void Click(const std::string& path);

  // --- the store ---
  Json Prefs();
  std::optional<int> IntPref(const std::string& key);
  std::optional<double> FloatPref(const std::string& key);
  std::optional<std::string> StringPref(const std::string& key);
  void SetIntPref(const std::string& key, int value);

  // --- log lines and analytics events, collected since the start of the test ---
  // Fetches the new log lines and keeps them; returns only the new ones.
  std::vector<std::string> NewLogLines();
  bool Logged(const std::string& line);
  // Fetches the new analytics events and keeps them; returns the new ones.
  std::vector<Json> NewEvents();
  // The collected events with that name.
  std::vector<Json> EventsNamed(const std::string& name);

  // --- steps of the regular mode ---
  // Runs the start sequence until the main menu is loaded.
  void ReachMainMenu();
  // Taps the regular-mode button and waits for the stage map.
  void EnterRegularMode();
  // Taps the stage box on the map and waits until its grid takes taps.
  void OpenStage(int stage);
  // Taps the grid picture of `place` (0-based) and waits for the answer field; closes the first-start
  // tutorial when it opens.
  void OpenRebus(int place);
  // Closes the first-start tutorial when it is showing.
  void CloseFirstTutorialIfShown();
  // Opens and closes the hint window when the hint tutorial is showing (the player's way out of it).
  void DismissHintTutorialIfShown();
  // Opens and closes the fortune wheel when its tutorial points at it (after the first stage unlock).
  void DismissFortuneTutorialIfShown();
  // Closes the open hint window with its close button (and says so when the button cannot be pressed).
  void CloseHintWindow();
  // Deletes the focused answer field's text with backspace.
  void ClearAnswerField();
  // Focuses the answer field, empties it and types the text.
  void TypeAnswer(const std::string& text);
  // Presses the check button.
  void SubmitWithCheckButton();
  // Types and presses the check button.
  void Answer(const std::string& text);
  // Waits for the offer button of the level-complete window (next, or no-thanks from stage 3).
  void WaitForOffer(const std::string& button = "NextBtn");
  // Presses the window's next button and waits until the answer field takes taps again at `nextPlace`,
  // or, after the last place, until the window has gone.
  void PressNext();
  // Waits until the strip rests at `place` with the answer field ready.
  void WaitForStripAt(int place);
  // The strip's offset (x of "St" relative to the stage view).
  double StripOffset();
  // Solves the shown rebus with no mistakes and moves on through the window.
  void SolveShownRebus(const std::string& answer);

  // Paths of the regular mode's objects (looked up by name).
  std::string AnswerFieldPath();  // the text input "TextBoxStart"
  std::string InputTextPath();
  std::string InputBGPath();
  std::string CheckButtonPath();
  std::string HintButtonPath();

  std::filesystem::path dataDir;
  // The address given to the game's --server: a closed loopback port unless a test starts a server.
  std::string serverUrl = "http://127.0.0.1:9";
  DriverClient game;
  std::vector<std::string> logLines;
  std::vector<Json> events;
};

}  // namespace flows
