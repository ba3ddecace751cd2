/*
 * Drives the box mode the way a player would, against a server seeded from the repository's
 * content. One server is started for the suite and reached through a static pointer, while the
 * expected boxes are read from the same content folder. A test launches the game, enters the box
 * list, opens a box and then a rebus, and each helper waits for the state the next one taps on.
 * Waits that depend on the network pass real time as well as simulated time; the others only step
 * the game.
 */
#include "tests/flows/box_flow_fixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace flows {

namespace fs = std::filesystem;

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  // An unset or empty variable means the working directory is taken as the repository root.
  return dir != nullptr && *dir != '\0' ? dir : ".";
}

}  // namespace

const std::vector<std::vector<BoxRebus>>& ContentBoxes() {
  // The file is read once, on the first call, and later calls share the same list.
  static const std::vector<std::vector<BoxRebus>> boxes = [] {
    std::ifstream in(SourceDir() + "/content/boxes/boxes.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // array, so the list comes out empty.
    const Json all = Json::parse(text.str(), nullptr, false);
    std::vector<std::vector<BoxRebus>> out;
    if (!all.is_array()) return out;
    for (const Json& box : all) {
      std::vector<BoxRebus> rebuses;
      // A box without rebuses still adds an empty entry, which keeps index n - 1 matching box n.
      for (const Json& rebus : box.value("rebuses", Json::array()))
        rebuses.push_back({rebus.value("words", std::vector<std::string>{}),
                           static_cast<int>(rebus.value("cards", Json::array()).size())});
      out.push_back(std::move(rebuses));
    }
    return out;
  }();
  return boxes;
}

bool BoxServer::Start(const std::vector<std::string>& extra) {
  // The database and the request log live in this object's own temporary folder, so a new server
  // starts without earlier requests.
  std::vector<std::string> args = {
      "--db",          (dir_.Path() / "server.db").string(),      "--content", SourceDir() + "/content",
      "--request-log", (dir_.Path() / "requests.jsonl").string(), "--now",     kServerStart};
  args.insert(args.end(), extra.begin(), extra.end());
  return process_.Start(args);
}

// Reads the whole log on each call and returns a copy. To look at one step only, a test notes the
// size beforehand and counts from there.
std::vector<std::string> BoxServer::RequestPaths() const {
  std::ifstream in(dir_.Path() / "requests.jsonl");
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);) {
    // A line that does not parse, such as one still being written, is skipped.
    const Json request = Json::parse(line, nullptr, false);
    if (request.is_object()) paths.push_back(request.value("path", ""));
  }
  return paths;
}

void BoxFlowTest::SetUpTestSuite() {
  server = new BoxServer;
  ASSERT_TRUE(server->Start()) << "rebus-server did not start";
}

void BoxFlowTest::TearDownTestSuite() {
  delete server;
  server = nullptr;
}

void BoxFlowTest::LaunchGame(const std::string& url) {
  ASSERT_NE(server, nullptr);
  Launch(url.empty() ? server->Url() : url);
  // The main menu's daily reward of the server's day was taken (it would cover the box-mode button).
  SetIntPref("DailyD", kServerDayOfMonth);
}

void BoxFlowTest::SkipTutorials() {
  SetIntPref("firstTutorialStart", 2);
  SetIntPref("hintTutorialOpened", 2);
  SetIntPref("buyCardTutorial", 2);
  SetIntPref("fortuneWheelTutorial", 2);
}

void BoxFlowTest::EnterBoxMode(const std::string& url) {
  // A game that is already running is kept, and `url` is then ignored. Tests that set preferences
  // first call LaunchGame themselves.
  if (!game.Running()) LaunchGame(url);
  ReachMainMenu();
  Cmd({{"cmd", "network"}, {"online", true}});  // the box-mode button works online only
  Advance(2.5);
  Click(PathOf("BTN4Card"));
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 3; }, 5)) << "the box mode never loaded";
  // The highest-numbered box is awaited, so the list is not used while its records are still
  // arriving.
  ASSERT_TRUE(WaitReal([&] { return !FindAll("Box_" + std::to_string(ContentBoxes().size())).empty(); }))
      << "the box list never came";
  Advance(1.0);
}

bool BoxFlowTest::WaitReal(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline, so one that already holds returns without
  // stepping the game, and the state after the last step still counts.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline || !game.Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Each pass steps 0.05 s of game time for at least 5 ms of real time, so the default 15 s
    // allows at most about 150 simulated seconds.
    Advance(0.05);
  }
  return true;
}

void BoxFlowTest::ClickBox(int number) {
  const std::string box = PathOf("Box_" + std::to_string(number));
  auto world = [&](const std::string& path, int axis) {
    const Json node = Node(path);
    return node.is_object() ? node["worldPosition"][axis].get<double>() : 0.0;
  };
  auto worldY = [&](const std::string& path) { return world(path, 1); };
  // The list slides back in from the side when a box closes.
  ASSERT_TRUE(WaitUntil([&] { return std::abs(world(box, 0)) < 3.6; }, 5)) << "the box list is not in view";
  // On screen: below the top bar, above the bottom edge.
  auto onScreen = [&] {
    const double y = worldY(box);
    return y <= 3.5 && y >= -4.5;
  };
  // Positions are read afresh on each pass, because the distance a flick carries is only
  // approximate. Twenty pulls is the limit, and the assertion below reports a box that is still
  // out of view.
  for (int attempt = 0; attempt < 20 && !onScreen(); ++attempt) {
    // Pull the list by the entry nearest the middle of the screen; a flick carries it about twice as far.
    std::string grip;
    double best = 1e9;
    // The search ends at the first number without an entry, so it relies on the boxes being
    // numbered without gaps from 1.
    for (int n = 1; !FindAll("Box_" + std::to_string(n)).empty(); ++n) {
      const std::string path = PathOf("Box_" + std::to_string(n));
      if (std::abs(worldY(path)) < best) best = std::abs(worldY(path)), grip = path;
    }
    // Half the distance is dragged because the flick doubles it: a box at y = -6 is pulled up by 3
    // and travels about 6, to the middle. One at y = -10 would need 5 and is held to 4, leaving
    // the rest to another pass.
    const double dy = std::clamp(-worldY(box) / 2, -4.0, 4.0);
    Cmd({{"cmd", "drag"}, {"path", grip}, {"dx", 0.0}, {"dy", dy}, {"seconds", 0.5}});
    Advance(1.0);
  }
  ASSERT_TRUE(onScreen()) << "box " << number << " never came on screen";
  Click(box);
}

void BoxFlowTest::OpenBox(int number) {
  ClickBox(number);
  // The box may have to be downloaded, so this waits in real time. The emptiness test guards
  // front() until the thumbnails exist.
  ASSERT_TRUE(WaitReal([&] {
    const std::vector<std::string> levels = FindAll("Level_1");
    return !levels.empty() && ClickableAt(levels.front());
  })) << "box "
      << number << " never opened";
}

void BoxFlowTest::OpenBoxRebus(int place) {
  // `place` counts from 0 and the thumbnails from 1, so place 4 taps Level_5.
  Click(PathOf("Level_" + std::to_string(place + 1)));
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(AnswerFieldPath()); }, 3))
      << "the answer field is not ready";
  Advance(0.8);  // the cards fly to their places
}

std::string BoxFlowTest::RebusTitle() {
  return TextAt(PathOf("RebusTitle"));
}

void BoxFlowTest::AnswerBox(const std::string& text) {
  TypeAnswer(text);
  Cmd({{"cmd", "key"}, {"key", "enter"}});
}

void BoxFlowTest::PressWindowButton(const std::string& button) {
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(PathOf(button)); }, 5)) << button << " never showed";
  Click(PathOf(button));
  ASSERT_TRUE(WaitUntil([&] { return !ActiveAt(PathOf("LevelCompleteWin")); }, 3)) << "the window stayed";
  Advance(1.0);
}

void BoxFlowTest::Back(double seconds) {
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(seconds);
}

// A window can be active yet shrunk to nothing, so the first match must be active in the hierarchy
// and also have an x scale above zero.
bool BoxFlowTest::Showing(const std::string& name) {
  const std::vector<std::string> paths = FindAll(name);
  if (paths.empty()) return false;
  const Json node = Node(paths.front());
  return node.is_object() && node.value("activeInHierarchy", false) && node["scale"][0].get<double>() > 0;
}

fs::path BoxFlowTest::SaveFile(int index) const {
  // The index is one less than the box number: box 1 is in SavedBoxN0.asset.
  return dataDir / ("SavedBoxN" + std::to_string(index) + ".asset");
}

}  // namespace flows
