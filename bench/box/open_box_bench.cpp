// Opening box 2 (9 rebuses of 4 cards) from rebus-server --latency-ms 50: the game's time from the tap on
// the box to the box's content complete and its save file written, against the network's own floor for
// the three dependent rounds the box needs (all previews, then all rebus records, then all card pictures,
// each round in parallel with no decoding). Goal: at most 1.2 × the floor. The game is timed with frames
// back to back (the headless engine) and paced at 60 frames a second (a phone's screen); the medians of
// interleaved rounds are printed as ratios, which hold up on a noisy machine. Before the rounds, the
// process's peak memory is taken through one whole box: the box list, the box from the server with its
// save file written, then the box again from that file (goal: at most 200 MB).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_mode_scene.h"
#include "box_mode/box_to_load.h"
#include "box_mode/download_levels.h"
#include "box_mode/save_to_disk.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "shell/mode_context.h"
#include "tests/reference_server/server_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace PictavoNewModeUserPlaymode;

constexpr int kBox = 2;
constexpr int kLatencyMs = 50;
constexpr int kRounds = 9;
constexpr double kGoal = 1.2;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's peak resident memory so far, in MB.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The three rounds with nothing but the network: every request of a round at once, the next round when
// the last reply is in.
class Floor {
 public:
  explicit Floor(std::string base) : base_(std::move(base)) {}

  bool Prepare() {
    platform::HttpRequest login;
    login.method = platform::HttpMethod::Post;
    login.url = base_ + "/users";
    login.headers["Content-Type"] = "application/json";
    login.body = R"({"deviceId":"open-box-bench-floor"})";
    Fetch({login});
    login.url = base_ + "/users/login";
    const auto token = Json::parse(Fetch({login})[0], nullptr, false);
    if (!token.is_object()) return false;
    token_ = token.value("accessToken", "");
    const auto box = Json::parse(
        Fetch({Authorized(base_ + "/multi-card-rebuses/" + std::to_string(kBox))})[0], nullptr, false);
    if (!box.is_object()) return false;
    for (const Json& rebus : box["rebuses"]) previews_.push_back(rebus.value("preview", ""));
    return !previews_.empty();
  }

  double Run() {
    const Clock::time_point start = Clock::now();
    std::vector<platform::HttpRequest> round;
    for (const std::string& url : previews_) round.push_back(Plain(url));
    Fetch(round);
    round.clear();
    for (size_t k = 1; k <= previews_.size(); ++k)
      round.push_back(
          Authorized(base_ + "/multi-card-rebuses/" + std::to_string(kBox) + "/" + std::to_string(k)));
    std::vector<platform::HttpRequest> cards;
    for (const std::string& body : Fetch(round)) {
      const Json record = Json::parse(body, nullptr, false);
      if (!record.is_object()) continue;
      for (const Json& card : record["rebus"]["cards"]) cards.push_back(Plain(card.value("picture", "")));
    }
    Fetch(cards);
    return Since(start);
  }

 private:
  platform::HttpRequest Plain(const std::string& url) {
    platform::HttpRequest request;
    request.url = url;
    return request;
  }
  platform::HttpRequest Authorized(const std::string& url) {
    platform::HttpRequest request = Plain(url);
    request.headers["Authorization"] = "Bearer " + token_;
    return request;
  }
  std::vector<std::string> Fetch(const std::vector<platform::HttpRequest>& requests) {
    std::vector<platform::HttpOperation> ops;
    for (const auto& request : requests) ops.push_back(client_.Send(request));
    auto done = [&] { return std::all_of(ops.begin(), ops.end(), [](auto& op) { return op.IsDone(); }); };
    while (!done()) client_.WaitAndPoll(1);
    std::vector<std::string> bodies;
    for (auto& op : ops) bodies.push_back(op.Response().body);
    return bodies;
  }

  platform::HttpClient client_;
  std::string base_;
  std::string token_;
  std::vector<std::string> previews_;
};

// The game's box mode on the headless engine: the box list, then a tap on box 2 until the box is complete.
class Game {
 public:
  explicit Game(const std::string& base) {
    context_.settings.boxHost = base;
    eng_.SetPrefs(engine::PlayerPrefs::Open(""));
    for (const char* key : {"firstTutorialStart", "hintTutorialOpened"}) eng_.prefs()->SetInt(key, 2);
    eng_.prefs()->SetString("NMOpenedBox2", R"({"orderNumber":2,"rebuses":[],"opened":false})");
    engine::SceneManager::Register(3, "UserPlayMode", [this] { rebus::BuildBoxModeScene(context_); });
  }

  // One opening: a fresh scene (nothing in memory), no save file unless `fromFile`; milliseconds from the
  // tap to the box complete (with its file written, or read from it), or a negative value on failure.
  double Open(bool paced, bool fromFile = false) {
    if (!fromFile) fs::remove(SaveToDisk::FilePath(kBox - 1));
    engine::SceneManager::LoadSceneNow(3);
    if (!Step(false, [] { return engine::FindObject("Box_10") != nullptr; })) return -1;
    auto* boxes = engine::FindObjectOfType<BoxToLoad>();
    auto* levels = engine::FindObjectOfType<DownloadLevels>();
    auto* disk = engine::FindObjectOfType<SaveToDisk>();
    auto* container = engine::FindObjectOfType<BoxContainer>();
    bool complete = false;
    levels->OnAllBoxLevelsDownloaded.Subscribe([&complete](int) { complete = true; });
    disk->OnDiskRead.Subscribe([&complete](int, bool ok) { complete = ok; });
    const Clock::time_point start = Clock::now();
    boxes->ConvertTouchItemToInt(*container->spawnedBoxes[kBox - 1]);
    if (!Step(paced, [&] { return complete; })) return -1;
    return Since(start);
  }

 private:
  bool Step(bool paced, const std::function<bool()>& until) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    Clock::time_point frame = Clock::now();
    while (!until()) {
      if (Clock::now() > deadline) return false;
      if (paced) {
        frame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(frame);
      }
      headless_.Frames(1);
    }
    return true;
  }

  rebus::ModeContext context_;
  engine::Engine eng_;
  engine::HeadlessBackend headless_{eng_};
};

}  // namespace

int main() {
  const fs::path data = fs::temp_directory_path() / ("rebus_open_box_bench_" + std::to_string(::getpid()));
  fs::create_directories(data);
  platform::SetDataDir(data.string() + "/");
  platform::SetNetworkOverride(true);
  refserver_test::TempDir dir;
  refserver_test::ServerProcess server;
  if (!server.Start({"--db", (dir.Path() / "s.db").string(), "--content",
                     std::string(REBUS_SOURCE_DIR) + "/content", "--latency-ms",
                     std::to_string(kLatencyMs)})) {
    std::fprintf(stderr, "rebus-server did not start\n");
    return 1;
  }
  Floor floor(server.BaseUrl());
  if (!floor.Prepare()) {
    std::fprintf(stderr, "the floor's client could not read box %d\n", kBox);
    return 1;
  }
  Game game(server.BaseUrl());
  const double fromServer = game.Open(false);
  const double fromFile = game.Open(false, true);
  const double peak = PeakMegabytes();
  platform::TakeCapturedLog();
  if (fromServer < 0 || fromFile < 0) {
    std::fprintf(stderr, "the box did not open for the memory pass\n");
    return 1;
  }
  std::vector<double> floors, fast, paced;
  for (int round = 0; round < kRounds; ++round) {
    floors.push_back(floor.Run());
    fast.push_back(game.Open(false));
    paced.push_back(game.Open(true));
    platform::TakeCapturedLog();
    if (fast.back() < 0 || paced.back() < 0) {
      std::fprintf(stderr, "the box did not open\n");
      return 1;
    }
  }
  const double f = Median(floors);
  std::printf("box %d, 9 rebuses x 4 cards, latency %d ms a reply, medians of %d rounds\n", kBox, kLatencyMs,
              kRounds);
  std::printf("peak memory through box %d (list, from the server, from its file): %.0f MB (goal <= 200) %s\n",
              kBox, peak, peak <= 200 ? "met" : "MISSED");
  std::printf("box read back from its save file: %.1f ms\n", fromFile);
  std::printf("network floor (3 rounds + transfer): %.1f ms\n", f);
  for (auto [name, values] :
       {std::pair{"frames back to back", &fast}, std::pair{"60 frames a second", &paced}}) {
    const double m = Median(*values);
    std::printf("game, %s: %.1f ms = %.2f x the floor (goal <= %.1f) %s\n", name, m, m / f, kGoal,
                m / f <= kGoal ? "met" : "MISSED");
  }
  fs::remove_all(data);
  return 0;
}
