// Peak memory of the game through a whole stage: the real program, headless under the automation driver
// on a fresh data folder, plays all nine rebuses of stage 1 the way a new player does; then its peak
// resident set (VmHWM) is read. Goal: at most 200 MB.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/records.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Some steps below spell stage 1 out in object names and store keys, so another stage needs
// changes there too.
constexpr int kStage = 1;
// Compared with kB divided by 1024, so the limit is 204,800 kB.
constexpr double kGoalMb = 200.0;

// A variable that is set but empty counts as unset.
std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// The answers of stage 1, places 0 to 8, from the game's content.
std::vector<std::string> StageAnswers(const std::string& sourceDir) {
  std::ifstream in(sourceDir + "/content/regular/rebuses.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json all = platform::ParseJson(text.str()).value_or(platform::Json());
  // An empty result means the content is unusable, and main stops before starting the game.
  if (!all.is_array()) return {};
  std::vector<std::string> answers(9);
  for (const Json& rebus : all) {
    if (!rebus.is_object() || rebus.value("stage", 0) != kStage) continue;
    // A record without a place gets -1 and fails the range check. If two records share a place,
    // the later one wins.
    const int place = rebus.value("place", -1);
    if (place >= 0 && place < 9) answers[static_cast<size_t>(place)] = rebus.value("answer", "");
  }
  // One missing answer voids the whole set, since the play needs all nine in order.
  for (const std::string& answer : answers) {
    if (answer.empty()) return {};
  }
  return answers;
}

// The one child process of this program (the pid ChildProcess keeps to itself).
std::optional<int> OnlyChildPid() {
  // Searches /proc for the first process whose parent is this one. That is the game only while it
  // is the sole child, so call it after the game has started.
  const std::string parent = std::to_string(getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only the all-digit entries of /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then skipped.
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...; comm may hold spaces and parentheses, so read after the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    // For "4242 (my (app)) S 4100 ..." the rest begins with " S 4100", so the state is S and the
    // parent is 4100.
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == parent) return std::stoi(name);
  }
  return std::nullopt;
}

// A "Vm..." line of /proc/<pid>/status in kB.
std::optional<long> StatusKb(int pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon makes the field name match in full. atol skips the padding and stops at the unit,
    // so "VmHWM:   153600 kB" gives 153600.
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return std::nullopt;
}

// Plays the stage through the driver; every step names itself in `failure` when it goes wrong.
class StagePlayer {
 public:
  // Keeps only a reference, so the child process must outlive the player.
  explicit StagePlayer(ChildProcess& game) : game_(game) {}

  std::string failure;

  // Each step starts from the screen the one before it left, so the order is fixed and the first
  // failure ends the play.
  bool Play(const std::vector<std::string>& answers) {
    return ReachMainMenu() && EnterRegularMode() && OpenStage() && OpenFirstRebus() && SolveAll(answers) &&
           LeaveCompletedStage() && StageRecorded();
  }

  // Simulated seconds the play took.
  double gameTime = 0;

 private:
  // One command line out, one reply line back. A failed write, a timeout or a malformed reply all
  // become an object with "ok" false, so callers can read fields with defaults and need no
  // separate error path.
  Json Send(const Json& command) {
    if (!game_.WriteLine(command.dump())) return {{"ok", false}, {"error", "cannot write to the game"}};
    const std::optional<std::string> line = game_.ReadLine(30);
    if (!line) return {{"ok", false}, {"error", "no reply to " + command.dump()}};
    Json reply = platform::ParseJson(*line).value_or(platform::Json());
    if (!reply.is_object()) return {{"ok", false}, {"error", "not a JSON reply: " + *line}};
    return reply;
  }
  bool Ok(const Json& command) {
    const Json reply = Send(command);
    if (reply.value("ok", false)) return true;
    return Fail(command.dump() + " -> " + reply.dump());
  }
  // Keeps the first reason only, so a general message from an outer step cannot hide the precise
  // one. Returning false lets callers write `return Fail(...)`.
  bool Fail(const std::string& what) {
    if (failure.empty()) failure = what;
    return false;
  }
  bool Advance(double seconds) { return Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
  bool WaitUntil(const std::function<bool()>& condition, double maxSeconds, double step,
                 const std::string& what) {
    // Waiting is in simulated time, which passes here only through Advance. With a limit of 10 and
    // a step of 0.25 the condition is tested at 0, 0.25 and so on up to 10, then once more after
    // the last advance. The small tolerance absorbs the rounding of repeated additions of steps
    // such as 0.1.
    for (double waited = 0; waited <= maxSeconds + 1e-9; waited += step) {
      if (condition()) return true;
      if (!failure.empty() || !Advance(step)) return false;
    }
    return condition() || Fail(what);
  }

  // A failed query gives -1, which matches no awaited scene, so polling simply goes on.
  int SceneIndex() { return Send({{"cmd", "scene"}}).value("index", -1); }
  std::vector<std::string> Find(const std::string& name) {
    const Json reply = Send({{"cmd", "find"}, {"name", name}});
    std::vector<std::string> paths;
    if (reply.contains("paths") && reply["paths"].is_array()) {
      for (const Json& p : reply["paths"]) paths.push_back(p.get<std::string>());
    }
    return paths;
  }
  // Gives an empty path when nothing is found; Node and Click both treat that as a missing object.
  std::string First(const std::string& name) {
    const std::vector<std::string> paths = Find(name);
    return paths.empty() ? std::string() : paths.front();
  }
  // The first path of `name` below an object named `ancestor`.
  std::string Below(const std::string& ancestor, const std::string& name) {
    for (const std::string& path : Find(name)) {
      // Compares whole path segments, so "TextInput/HintBtn" is below TextInput but
      // "TextInput2/HintBtn" is not. The second test covers an ancestor at the very start of the
      // path.
      if (path.find("/" + ancestor + "/") != std::string::npos || path.rfind(ancestor + "/", 0) == 0)
        return path;
    }
    return {};
  }
  // Returns a null value for a missing object, so callers check is_object before reading fields.
  Json Node(const std::string& path) {
    if (path.empty()) return nullptr;
    const Json reply = Send({{"cmd", "tree"}, {"path", path}});
    if (!reply.value("ok", false) || !reply["tree"].is_array() || reply["tree"].empty()) return nullptr;
    return reply["tree"][0];
  }
  bool Active(const std::string& path) {
    const Json node = Node(path);
    return node.is_object() && node.value("activeInHierarchy", false);
  }
  bool Clickable(const std::string& path) {
    const Json node = Node(path);
    return node.is_object() && node.value("clickable", false);
  }
  bool Click(const std::string& path) {
    if (path.empty()) return Fail("nothing to tap");
    const Json reply = Send({{"cmd", "tap"}, {"path", path}});
    // Success is "clicked", not merely "ok": a tap that lands but presses nothing fails the play.
    return reply.value("clicked", false) || Fail("the tap on " + path + " pressed nothing: " + reply.dump());
  }

  bool ReachMainMenu() {
    return WaitUntil([&] { return SceneIndex() == 1; }, 10, 0.25, "the main menu never loaded") &&
           Advance(0.5);
  }

  bool EnterRegularMode() {
    return Click(First("BTNOriginal")) &&
           WaitUntil([&] { return SceneIndex() == 2; }, 10, 0.25, "the regular mode never loaded") &&
           WaitUntil([&] { return Clickable(First("Stages_1") + "/1"); }, 5, 0.25,
                     "the map never took taps") &&
           Advance(0.5);
  }

  bool OpenStage() {
    const std::string box = First("Stages_" + std::to_string(kStage));
    if (box.empty()) return Fail("no stage box");
    // The cells fly to their grid places; touch input comes back 0.6 s after they land.
    auto atGridPlace = [&](const char* cell, double x, double y) {
      // R_1 belongs at the top left and R_9 at the bottom right. These two corners stand for the
      // whole grid, with a tolerance of 0.001 on each axis.
      const Json node = Node(First(cell));
      return node.is_object() && node.value("activeInHierarchy", false) &&
             std::abs(node["position"][0].get<double>() - x) < 1e-3 &&
             std::abs(node["position"][1].get<double>() - y) < 1e-3;
    };
    return Click(box + "/" + std::to_string(kStage)) &&
           WaitUntil([&] { return atGridPlace("R_1", -1.05, 1.05) && atGridPlace("R_9", 1.05, -1.05); }, 10,
                     0.25, "the grid never formed") &&
           Advance(1.0);
  }

  bool OpenFirstRebus() {
    const std::string cell = First("R_1");
    if (cell.empty() || !Click(cell + "/1")) return Fail("cannot tap the first picture");
    if (!WaitUntil([&] { return !Find("TextBoxStart").empty(); }, 3, 0.1, "no answer field") ||
        !Advance(0.5)) {
      return false;
    }
    // A new player gets the first-start tutorial over the strip.
    for (const std::string& button : Find("BackTutBtn")) {
      // Optional step: only a button below Tutorial that takes taps is pressed, and without one
      // the play goes on.
      if (button.find("/Tutorial/") != std::string::npos && Clickable(button)) {
        if (!Click(button) || !Advance(0.5)) return false;
        break;
      }
    }
    return WaitUntil([&] { return Clickable(First("TextBoxStart")); }, 3, 0.1,
                     "the answer field never took taps");
  }

  // The hint tutorial points at the hint button; the player opens the window and closes it.
  bool DismissHintTutorial() {
    const std::string text = Below("HintTutorial", "TutorialText");
    // Runs before each answer, so finding no visible tutorial is the normal case and counts as
    // success.
    if (text.empty() || !Active(text)) return true;
    const std::string window = First("HintWindow");
    // The window's scale tells its state: 1 is fully open, 0 is closed. The -1 for a missing node
    // matches neither.
    auto scale = [&] {
      const Json node = Node(window);
      return node.is_object() ? node["scale"][0].get<double>() : -1.0;
    };
    return Click(Below("TextInput", "HintBtn")) &&
           WaitUntil([&] { return scale() == 1.0; }, 2, 0.1, "the hint window did not open") &&
           Click(First("BackHintBtn")) &&
           WaitUntil([&] { return !Active(window) || scale() == 0.0; }, 2, 0.1,
                     "the hint window did not close") &&
           Advance(0.2);
  }

  bool TypeAnswer(const std::string& answer) {
    const std::string field = First("TextBoxStart");
    const Json node = Node(field);
    if (!node.is_object()) return Fail("no answer field");
    if (!node.value("focused", false) && !Click(field)) return false;
    // Read again after the tap, so the count below fits what the field holds now.
    const std::string typed = Node(field).value("text", "");
    for (unsigned char c : typed) {
      // One backspace per character, not per byte: UTF-8 continuation bytes have the top bits 10
      // and are skipped. A two-byte Cyrillic letter such as D1 8F sends a single backspace, for
      // D1.
      if ((c & 0xC0) != 0x80 && !Ok({{"cmd", "key"}, {"key", "backspace"}})) return false;
    }
    return Ok({{"cmd", "type"}, {"text", answer}});
  }

  bool StripAt(int place) {
    const Json strip = Node(First("St"));
    // The strip moves left by 4 units per place, so place 2 is reached at x = -8. Position alone
    // is not enough: the field and the check button must take taps again.
    return strip.is_object() && std::abs(strip["position"][0].get<double>() + 4.0 * place) < 1e-3 &&
           Clickable(First("TextBoxStart")) && Clickable(Below("TextInput", "CheckAnswBtn"));
  }

  bool SolveAll(const std::vector<std::string>& answers) {
    for (int place = 0; place < 9; ++place) {
      const std::string at = " (place " + std::to_string(place) + ")";
      auto nextOffered = [&] { return Clickable(First("NextBtn")); };
      // The tutorial must go first because it can lie over the controls. The next button becoming
      // clickable is the proof that the answer was accepted.
      if (!DismissHintTutorial() || !TypeAnswer(answers[static_cast<size_t>(place)]) ||
          !Click(Below("TextInput", "CheckAnswBtn")) ||
          !WaitUntil(nextOffered, 6, 0.1, "the level-complete window never offered next" + at) ||
          !Click(First("NextBtn"))) {
        return Fail("solving failed" + at);
      }
      // After the ninth answer there is no further place to move to; LeaveCompletedStage takes
      // over from there.
      if (place < 8 &&
          !WaitUntil([&] { return StripAt(place + 1); }, 6, 0.1, "the strip never moved on" + at)) {
        return false;
      }
    }
    return true;
  }

  // The ninth solve shows the stage-unlocked message; its button leads back to the map.
  bool LeaveCompletedStage() {
    const std::string message = First("UnlockStTxt2");
    return WaitUntil([&] { return Active(message); }, 4, 0.1, "no stage-unlocked message") && Advance(0.6) &&
           Click(Below("UnlockStWin", "UnlockStBtn")) &&
           WaitUntil([&] { return Find("Rebus_Stage").empty(); }, 3, 0.1, "still inside the stage") &&
           Advance(2.0);
  }

  // The store holds the nine solves and the next stage unlocked.
  bool StageRecorded() {
    const Json prefs = Send({{"cmd", "prefs"}})["prefs"];
    // A missing key, or a reply without prefs, reads as -1 and so fails the comparison below.
    auto intPref = [&](const std::string& key) {
      return prefs.is_object() && prefs.contains(key) ? prefs[key].value("value", -1) : -1;
    };
    // Set only here, so it stays 0 when an earlier step fails.
    gameTime = Send({{"cmd", "scene"}}).value("time", 0.0);
    if (intPref("CompletedInStage_1") != 9 || intPref("LastStage") != 2) {
      return Fail("the store does not show stage 1 completed: " + prefs.dump());
    }
    return true;
  }

  ChildProcess& game_;
};

}  // namespace

int main() {
  const std::string binary = Env("REBUS_BIN_DIR", REBUS_BIN_DIR) + "/rebus";
  const std::string sourceDir = Env("REBUS_SOURCE_DIR", REBUS_SOURCE_DIR);
  const std::vector<std::string> answers = StageAnswers(sourceDir);
  if (answers.empty()) {
    std::fprintf(stderr, "no answers for stage %d in %s/content/regular/rebuses.json\n", kStage,
                 sourceDir.c_str());
    return 1;
  }
  // The process id keeps parallel runs apart. Anything left under that name is removed first,
  // because saved progress would change the new player's path through the tutorials.
  const fs::path dataDir = fs::temp_directory_path() / ("rebus_stage_memory_" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);

  // The server address is a closed loopback port: the regular mode plays without a server.
  ChildProcess game({binary, "--headless", "--drive", "--data-dir", dataDir.string() + "/", "--config",
                     sourceDir + "/config/default.json", "--server", "http://127.0.0.1:9"});
  if (!game.started()) {
    std::fprintf(stderr, "cannot start %s\n", binary.c_str());
    return 1;
  }
  const std::optional<int> pid = OnlyChildPid();
  StagePlayer player(game);
  const bool played = player.Play(answers);
  // Must be read before the game quits, as its /proc entry goes away with it. VmHWM is a
  // high-water mark kept by the kernel, so one reading at the end covers the whole play.
  const std::optional<long> peak = pid ? StatusKb(*pid, "VmHWM") : std::nullopt;
  const std::optional<long> resident = pid ? StatusKb(*pid, "VmRSS") : std::nullopt;

  // Ask, read the reply, close the input, then wait up to 20 seconds. This also runs after a
  // failed play, so the process has been given time to end before its data folder is removed.
  game.WriteLine(R"({"cmd":"quit"})");
  game.ReadLine(5);
  game.CloseInput();
  const std::optional<int> code = game.Wait(20);
  // A cleanup error must not change the result of the measurement.
  std::error_code ignored;
  fs::remove_all(dataDir, ignored);

  if (!played) {
    const std::string err = game.ErrorOutput();
    std::fprintf(stderr,
                 "the stage was not played through: %s\n--- end of the game's standard error ---\n%s\n",
                 player.failure.c_str(), err.substr(err.size() > 4000 ? err.size() - 4000 : 0).c_str());
    return 1;
  }
  // Also reached when the child's process id was not found.
  if (!peak) {
    std::fprintf(stderr, "cannot read VmHWM of the game's process\n");
    return 1;
  }
  const double peakMb = static_cast<double>(*peak) / 1024.0;
  std::printf(
      "Stage %d played through (9 rebuses, %.1f s of game time): peak resident memory VmHWM %.1f MB (goal <= "
      "%.0f MB: %s); "
      "resident at the end %.1f MB; exit code %d\n",
      kStage, player.gameTime, peakMb, kGoalMb, peakMb <= kGoalMb ? "met" : "MISSED",
      static_cast<double>(resident.value_or(0)) / 1024.0, code.value_or(-1));
  // 0 means the goal is met and 2 that it is missed; 1 is kept for runs that gave no measurement.
  // The game's own exit code is only printed.
  return peakMb <= kGoalMb ? 0 : 2;
}
