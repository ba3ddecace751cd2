#include "tests/flows/box_flow_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace flows {

namespace fs = std::filesystem;

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  return dir != nullptr && *dir != '\0' ? dir : ".";
}

}  // namespace

const std::vector<std::vector<BoxRebus>>& ContentBoxes() {
  static const std::vector<std::vector<BoxRebus>> boxes = [] {
    std::ifstream in(SourceDir() + "/content/boxes/boxes.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json all = Json::parse(text.str(), nullptr, false);
    std::vector<std::vector<BoxRebus>> out;
    if (!all.is_array()) return out;
    for (const Json& box : all) {
      std::vector<BoxRebus> rebuses;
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
  std::vector<std::string> args = {
      "--db",          (dir_.Path() / "server.db").string(),      "--content", SourceDir() + "/content",
      "--request-log", (dir_.Path() / "requests.jsonl").string(), "--now",     kServerStart};
  args.insert(args.end(), extra.begin(), extra.end());
  return process_.Start(args);
}

std::vector<std::string> BoxServer::RequestPaths() const {
  std::ifstream in(dir_.Path() / "requests.jsonl");
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);) {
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
  if (!game.Running()) LaunchGame(url);
  ReachMainMenu();
  Cmd({{"cmd", "network"}, {"online", true}});  // the box-mode button works online only
  Advance(2.5);
  Click(PathOf("BTN4Card"));
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 3; }, 5)) << "the box mode never loaded";
  ASSERT_TRUE(WaitReal([&] { return !FindAll("Box_" + std::to_string(ContentBoxes().size())).empty(); }))
      << "the box list never came";
  Advance(1.0);
}

bool BoxFlowTest::WaitReal(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline || !game.Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Advance(0.05);
  }
  return true;
}

void BoxFlowTest::OpenBox(int number) {
  Click(PathOf("Box_" + std::to_string(number)));
  ASSERT_TRUE(WaitReal([&] {
    const std::vector<std::string> levels = FindAll("Level_1");
    return !levels.empty() && ClickableAt(levels.front());
  })) << "box "
      << number << " never opened";
}

void BoxFlowTest::OpenBoxRebus(int place) {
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

bool BoxFlowTest::Showing(const std::string& name) {
  const std::vector<std::string> paths = FindAll(name);
  if (paths.empty()) return false;
  const Json node = Node(paths.front());
  return node.is_object() && node.value("activeInHierarchy", false) && node["scale"][0].get<double>() > 0;
}

fs::path BoxFlowTest::SaveFile(int index) const {
  return dataDir / ("SavedBoxN" + std::to_string(index) + ".asset");
}

}  // namespace flows
