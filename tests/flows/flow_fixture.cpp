/*
 * Runs the real game for a test and offers the steps a player takes. Launch starts it headless on
 * a folder of the test's own, and everything after that goes through Cmd or TryCmd to the driver.
 * The game's clock moves by the advance command, so waits alternate between a check and a step of
 * game time. Log lines and analytics events are gathered into logLines and events as they are
 * fetched. The flow helpers build on each other: reach the menu, enter the mode, open a stage,
 * open a rebus, then solve it.
 */
#include "tests/flows/flow_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace flows {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string SourceDir() {
  return EnvOr("REBUS_SOURCE_DIR", ".");
}

}  // namespace

// Answers sit at their zero-based place on the stage, and a place without an entry stays an empty
// string. If the file is missing or is not a JSON array the result has no elements at all, so
// check the size before indexing.
std::vector<std::string> StageAnswers(int stage) {
  std::ifstream in(SourceDir() + "/content/regular/rebuses.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json all = Json::parse(text.str(), nullptr, false);
  std::vector<std::string> answers(9);
  if (!all.is_array()) return {};
  for (const Json& rebus : all) {
    if (rebus.value("stage", 0) != stage) continue;
    const int place = rebus.value("place", -1);
    if (place >= 0 && place < 9) answers[static_cast<size_t>(place)] = rebus.value("answer", "");
  }
  return answers;
}

// Missing or malformed settings give a discarded JSON value instead of an exception.
Json DefaultSettings() {
  std::ifstream in(SourceDir() + "/config/default.json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

void FlowTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised names carry slashes
  }
  // Test name plus process id keeps tests running at the same time in separate folders. Process
  // ids come round again, so leftovers under the same name are removed before use.
  dataDir = fs::temp_directory_path() / ("rebus_flows_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
}

void FlowTest::TearDown() {
  // The game must have exited before its log is read and its folder deleted; otherwise the tail
  // could be incomplete and files could reappear.
  if (game.Running()) game.CloseAndWait(10);
  if (HasFailure()) {
    std::ifstream err(dataDir / "stderr.log");
    std::stringstream text;
    text << err.rdbuf();
    const std::string all = text.str();
    // The end of the game's log tells what it was doing when the flow went wrong.
    std::cerr << "--- end of the game's standard error ---\n"
              << (all.size() > 4000 ? all.substr(all.size() - 4000) : all) << "\n";
  }
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed clean-up cannot hide the test's
  // own result.
  fs::remove_all(dataDir, ignored);
}

void FlowTest::Launch() {
  Launch(serverUrl);
}

void FlowTest::Launch(const std::string& url) {
  const std::string binary = EnvOr("REBUS_BIN_DIR", "bin") + "/rebus";
  // A failed ASSERT leaves this helper but not the test that called it, so later steps may still
  // run and report that the driver is not running.
  ASSERT_TRUE(fs::exists(binary)) << binary;
  const std::vector<std::string> argv = {binary,
                                         "--headless",
                                         "--drive",
                                         "--data-dir",
                                         dataDir.string() + "/",
                                         "--config",
                                         SourceDir() + "/config/default.json",
                                         "--server",
                                         url,
                                         "--verbose"};  // the log on standard error, shown on failure
  ASSERT_TRUE(game.Start(argv, (dataDir / "stderr.log").string()));
}

void FlowTest::QuitGame() {
  // Having no code means the game had to be killed; that is kept apart from an orderly exit with a
  // code other than 0.
  const std::optional<int> code = game.Quit();
  ASSERT_TRUE(code.has_value()) << "the game did not exit after quit";
  EXPECT_EQ(*code, 0);
}

void FlowTest::KillGame() {
  game.Kill();
  ASSERT_FALSE(game.Running()) << "the game outlived the kill";
}

Json FlowTest::Cmd(const Json& command) {
  Json reply = game.Send(command);
  // A refused command is recorded as a failure but the reply is still returned, so the flow goes
  // on. TryCmd is for callers to whom a refusal is an ordinary answer.
  EXPECT_EQ(reply.value("ok", false), true) << command.dump() << " -> " << reply.dump();
  return reply;
}

Json FlowTest::TryCmd(const Json& command) {
  return game.Send(command);
}

void FlowTest::Advance(double seconds) {
  Cmd({{"cmd", "advance"}, {"seconds", seconds}});
}

bool FlowTest::WaitUntil(const std::function<bool()>& condition, double maxSeconds, double step) {
  // The condition is checked before time moves, so one that already holds costs no game time. The
  // small margin keeps rounding in the summed steps from dropping the last pass. With 2 s and
  // steps of 0.25 there are 9 passes and 2.25 s of game time before the final check.
  for (double waited = 0; waited <= maxSeconds + 1e-9; waited += step) {
    if (condition()) return true;
    // Without this a game that died would add a failed command for every remaining step.
    if (!game.Running()) return false;
    Advance(step);
  }
  return condition();
}

double FlowTest::GameTime() {
  return Cmd({{"cmd", "scene"}}).value("time", -1.0);
}

int FlowTest::SceneIndex() {
  return Cmd({{"cmd", "scene"}}).value("index", -1);
}

Json FlowTest::Node(const std::string& path) {
  // TryCmd, because polling often asks for objects that do not exist yet. Those give null, which
  // callers recognise with is_object().
  Json reply = TryCmd({{"cmd", "tree"}, {"path", path}});
  if (!reply.value("ok", false) || !reply["tree"].is_array() || reply["tree"].empty()) return nullptr;
  return reply["tree"][0];
}

std::vector<std::string> FlowTest::FindAll(const std::string& name) {
  Json reply = Cmd({{"cmd", "find"}, {"name", name}});
  std::vector<std::string> paths;
  if (reply.contains("paths")) {
    for (const Json& p : reply["paths"]) paths.push_back(p.get<std::string>());
  }
  return paths;
}

std::string FlowTest::PathOf(const std::string& name) {
  std::vector<std::string> paths = FindAll(name);
  // A missing object is a test failure here; code that is only waiting for one to appear uses
  // FindAll instead.
  if (paths.empty()) {
    ADD_FAILURE() << "no object named " << name;
    return {};
  }
  return paths.front();
}

std::string FlowTest::PathBelow(const std::string& ancestor, const std::string& name) {
  for (const std::string& path : FindAll(name)) {
    // The slashes make the ancestor match as a whole name, inside the path or at its start: "Top"
    // matches "DailyRebus/Top/CoinPanel" but not "TopBar/CoinPanel". The first match wins.
    if (path.find("/" + ancestor + "/") != std::string::npos || path.rfind(ancestor + "/", 0) == 0)
      return path;
  }
  ADD_FAILURE() << "no object named " << name << " below " << ancestor;
  return {};
}

bool FlowTest::ActiveAt(const std::string& path) {
  Json node = Node(path);
  return node.is_object() && node.value("activeInHierarchy", false);
}

bool FlowTest::ClickableAt(const std::string& path) {
  Json node = Node(path);
  return node.is_object() && node.value("clickable", false);
}

std::vector<double> FlowTest::Vector(const std::string& path, const std::string& member) {
  Json node = Node(path);
  std::vector<double> values;
  if (!node.is_object() || !node.contains(member) || !node[member].is_array()) {
    // Unlike ActiveAt and TextAt, this fails the test when the object is missing, so wait for the
    // object before polling its members.
    ADD_FAILURE() << "no " << member << " at " << path;
    return values;
  }
  for (const Json& v : node[member]) values.push_back(v.get<double>());
  return values;
}

std::string FlowTest::TextAt(const std::string& path) {
  Json node = Node(path);
  return node.is_object() ? node.value("text", "") : std::string();
}

Json FlowTest::Tap(const std::string& path) {
  return Cmd({{"cmd", "tap"}, {"path", path}});
}

void FlowTest::Click(const std::string& path) {
  Json reply = Tap(path);
  // The tap goes to a place on screen and may land on something covering the object, so success is
  // read from the reply; Tap leaves that judgement to the caller.
  EXPECT_TRUE(reply.value("clicked", false)) << "tap on " << path << " did not press it: " << reply.dump();
}

Json FlowTest::Prefs() {
  return Cmd({{"cmd", "prefs"}})["prefs"];
}

std::optional<int> FlowTest::IntPref(const std::string& key) {
  Json prefs = Prefs();
  // A value stored under another type counts as absent, so a change of type shows up in the test.
  // FloatPref and StringPref do the same.
  if (!prefs.contains(key) || prefs[key]["type"] != "int") return std::nullopt;
  return prefs[key]["value"].get<int>();
}

std::optional<double> FlowTest::FloatPref(const std::string& key) {
  Json prefs = Prefs();
  if (!prefs.contains(key) || prefs[key]["type"] != "float") return std::nullopt;
  return prefs[key]["value"].get<double>();
}

std::optional<std::string> FlowTest::StringPref(const std::string& key) {
  Json prefs = Prefs();
  if (!prefs.contains(key) || prefs[key]["type"] != "string") return std::nullopt;
  return prefs[key]["value"].get<std::string>();
}

void FlowTest::SetIntPref(const std::string& key, int value) {
  Cmd({{"cmd", "set_pref"}, {"key", key}, {"int", value}});
}

std::vector<std::string> FlowTest::NewLogLines() {
  std::vector<std::string> fresh;
  Json reply = Cmd({{"cmd", "log"}});
  if (reply.contains("lines")) {
    for (const Json& line : reply["lines"]) fresh.push_back(line.get<std::string>());
  }
  // Keeping every batch lets Logged find lines that an earlier call has already fetched.
  logLines.insert(logLines.end(), fresh.begin(), fresh.end());
  return fresh;
}

bool FlowTest::Logged(const std::string& line) {
  NewLogLines();
  for (const std::string& l : logLines) {
    // The whole line must match, and one from any earlier point of the test counts as well.
    if (l == line) return true;
  }
  return false;
}

std::vector<Json> FlowTest::NewEvents() {
  std::vector<Json> fresh;
  Json reply = Cmd({{"cmd", "analytics"}});
  if (reply.contains("events")) {
    for (const Json& e : reply["events"]) fresh.push_back(e);
  }
  events.insert(events.end(), fresh.begin(), fresh.end());
  return fresh;
}

std::vector<Json> FlowTest::EventsNamed(const std::string& name) {
  NewEvents();
  std::vector<Json> named;
  // Searches all events gathered during the test, so counts include those from before the latest
  // step.
  for (const Json& e : events) {
    if (e.value("name", "") == name) named.push_back(e);
  }
  return named;
}

void FlowTest::ReachMainMenu() {
  // Lets the same call serve a first start and a start after QuitGame or KillGame.
  if (!game.Running()) Launch();
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 10, 0.25)) << "the main menu never loaded";
  Advance(0.5);
}

void FlowTest::EnterRegularMode() {
  Click(PathOf("BTNOriginal"));
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 2; }, 10, 0.25)) << "the regular mode never loaded";
  // The map takes taps once the transition's curtain has opened.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> boxes = FindAll("Stages_1");
        return !boxes.empty() && ClickableAt(boxes.front() + "/1");
      },
      5, 0.25));
  Advance(0.5);
}

void FlowTest::OpenStage(int stage) {
  const std::string box = PathOf("Stages_" + std::to_string(stage));
  ASSERT_FALSE(box.empty());
  Click(box + "/" + std::to_string(stage));
  // The cells fly to their grid places; touch input comes back 0.6 s after they land.
  auto atGridPlace = [&](const char* cell, double x, double y) {
    const std::vector<std::string> paths = FindAll(cell);
    // The cells may not exist on the first polls, which means "not yet" and not a failure.
    if (paths.empty()) return false;
    Json node = Node(paths.front());
    return node.is_object() && node.value("activeInHierarchy", false) &&
           std::abs(node["position"][0].get<double>() - x) < 1e-3 &&
           std::abs(node["position"][1].get<double>() - y) < 1e-3;
  };
  ASSERT_TRUE(
      WaitUntil([&] { return atGridPlace("R_1", -1.05, 1.05) && atGridPlace("R_9", 1.05, -1.05); }, 10, 0.25))
      << "the grid of stage " << stage << " never formed";
  Advance(1.0);
}

void FlowTest::OpenRebus(int place) {
  // Places count from 0 but the cells from 1: place 0 is opened through "R_1/1".
  const std::string cell = PathOf("R_" + std::to_string(place + 1));
  ASSERT_FALSE(cell.empty());
  Click(cell + "/" + std::to_string(place + 1));
  ASSERT_TRUE(WaitUntil([&] { return !FindAll("TextBoxStart").empty(); }, 3)) << "no answer field";
  Advance(0.5);
  // Has to come before the wait below, as an open tutorial can keep the field from taking taps.
  CloseFirstTutorialIfShown();
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(AnswerFieldPath()); }, 3)) << "answer field not ready";
}

void FlowTest::CloseFirstTutorialIfShown() {
  const std::vector<std::string> buttons = FindAll("BackTutBtn");
  for (const std::string& button : buttons) {
    // Several objects share this button's name; the path picks the one in the tutorial, and being
    // clickable shows that it is open.
    if (button.find("/Tutorial/") != std::string::npos && ClickableAt(button)) {
      Click(button);
      Advance(0.5);
      return;
    }
  }
}

void FlowTest::DismissHintTutorialIfShown() {
  const std::string text = PathBelow("HintTutorial", "TutorialText");
  // An inactive text means there is nothing to dismiss. Otherwise the tutorial is left the way a
  // player does it, by opening the hints and closing them.
  if (text.empty() || !ActiveAt(text)) return;
  Click(HintButtonPath());
  const std::string window = PathOf("HintWindow");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Vector(window, "scale") == std::vector<double>{1, 1, 1};
      },
      2))
      << "the hint window did not open";
  CloseHintWindow();
}

void FlowTest::DismissFortuneTutorialIfShown() {
  const std::string cover = PathBelow("FortuneTutorial", "TutorialBG");
  // The cover may come up late, so it gets 2 s; if it does not, the tutorial is taken as not due.
  if (cover.empty() || !WaitUntil([&] { return ActiveAt(cover); }, 2)) return;
  Advance(0.7);  // the cover and the text grow in
  Click(PathBelow("Top", "FortuneBTN"));
  const std::string window = PathBelow("FortuneWheel", "Fortune");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(window); }, 2)) << "the wheel did not open";
  Advance(1.0);  // the wheel slides in
  Click(PathBelow("Fortune", "CloseBtn"));
  EXPECT_TRUE(WaitUntil([&] { return !ActiveAt(window); }, 2)) << "the wheel did not close";
  EXPECT_FALSE(ActiveAt(cover));
}

void FlowTest::CloseHintWindow() {
  const std::string window = PathOf("HintWindow");
  // Tap instead of Click keeps the reply, so that after a failed press the back key can still
  // close the window for the steps that follow.
  Json tap = Tap(PathOf("BackHintBtn"));
  EXPECT_TRUE(tap.value("clicked", false))
      << "the hint window's close button cannot be pressed: " << tap.dump();
  if (!tap.value("clicked", false)) Cmd({{"cmd", "key"}, {"key", "back"}});  // the player's other way out
  // A closed window is either inactive or shrunk to scale 0.
  EXPECT_TRUE(WaitUntil([&] { return !ActiveAt(window) || Vector(window, "scale")[0] == 0; }, 2))
      << "the hint window did not close";
  Advance(0.2);
}

std::string FlowTest::AnswerFieldPath() {
  // The field on screen: the weekly rebus over the stage map has one of its own.
  for (const std::string& path : FindAll("TextBoxStart")) {
    if (ActiveAt(path)) return path;
  }
  return PathOf("TextBoxStart");
}
std::string FlowTest::InputTextPath() {
  return AnswerFieldPath() + "/InputText";
}
std::string FlowTest::InputBGPath() {
  return PathBelow("TextInput", "InputBG");
}
std::string FlowTest::CheckButtonPath() {
  return PathBelow("TextInput", "CheckAnswBtn");
}
std::string FlowTest::HintButtonPath() {
  return PathBelow("TextInput", "HintBtn");
}

void FlowTest::TypeAnswer(const std::string& text) {
  const std::string field = AnswerFieldPath();
  Json node = Node(field);
  // A field that already has the focus is not tapped again.
  if (!node.is_object() || !node.value("focused", false)) Click(field);
  // Typing adds to what is there, such as an earlier wrong answer, so the field is emptied first.
  ClearAnswerField();
  Cmd({{"cmd", "type"}, {"text", text}});
}

void FlowTest::ClearAnswerField() {
  const std::string typed = TextAt(AnswerFieldPath());
  int characters = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ЁЖ" is four
  // bytes but needs two backspaces.
  for (unsigned char c : typed) characters += (c & 0xC0) != 0x80;
  for (int i = 0; i < characters; ++i) Cmd({{"cmd", "key"}, {"key", "backspace"}});
  EXPECT_EQ(TextAt(AnswerFieldPath()), "") << "backspace did not empty the answer field";
}

void FlowTest::SubmitWithCheckButton() {
  Click(CheckButtonPath());
}

void FlowTest::Answer(const std::string& text) {
  TypeAnswer(text);
  SubmitWithCheckButton();
}

void FlowTest::WaitForOffer(const std::string& button) {
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> paths = FindAll(button);
        return !paths.empty() && ClickableAt(paths.front());
      },
      6, 0.1))
      << "the level-complete window never offered " << button;
}

double FlowTest::StripOffset() {
  Json strip = Node(PathOf("St"));
  // NAN makes every comparison in WaitForStripAt false, so a missing strip cannot pass as settled.
  return !strip.is_object() ? NAN : strip["position"][0].get<double>();
}

void FlowTest::WaitForStripAt(int place) {
  ASSERT_TRUE(WaitUntil(
      [&] {
        // Places lie 4 units apart and the strip moves left: place 2 is settled at -8, as -8 + 4 *
        // 2 = 0. The field and button must take taps too, since typing follows.
        return std::abs(StripOffset() + 4.0 * place) < 1e-3 && ClickableAt(AnswerFieldPath()) &&
               ClickableAt(CheckButtonPath());
      },
      6, 0.1))
      << "the strip never settled on place " << place << " (offset " << StripOffset() << ")";
}

void FlowTest::PressNext() {
  Click(PathOf("NextBtn"));
}

void FlowTest::SolveShownRebus(const std::string& answer) {
  // The tutorial has to go first, and the next button can be pressed only once the level-complete
  // window offers it, hence the wait between answering and pressing.
  DismissHintTutorialIfShown();
  Answer(answer);
  WaitForOffer();
  PressNext();
}

}  // namespace flows
