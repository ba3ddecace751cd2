/*
 * Starts the whole game on a headless engine for the shell tests and gives them ways to find, tap
 * and watch it. The constructor prepares an offline environment, StartGame registers the game and
 * loads scene 0, and OpenMainMenu runs frames from there until scene 1 is up. Preferences and
 * settings that matter at the start must therefore be changed before those calls. Obj finds
 * objects by path, and Tap builds on it.
 */
#include "tests/shell/shell_fixture.h"

#include "apps/game/game_registration.h"
#include "engine/scene_manager.h"
#include "platform/device.h"
#include "platform/log.h"

namespace rebus {

ShellTest::ShellTest() {
  platform::SetNetworkOverride(false);
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  // All three service addresses point at the local machine, so a test does not depend on an
  // outside server.
  settings.serverUrl = "http://127.0.0.1:1";
  settings.authServerUrl = settings.serverUrl;
  settings.timeServiceUrl = settings.serverUrl + "/time";
  // Taken and thrown away, so that Logged() does not find lines from an earlier test.
  platform::TakeCapturedLog();
}

ShellTest::~ShellTest() {
  // The override is not tied to this object and would carry over into the next test.
  platform::SetNetworkOverride(std::nullopt);
}

void ShellTest::StartGame() {
  RegisterGame(eng, settings);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
}

bool ShellTest::RunUntilScene(int buildIndex, double maxSeconds) {
  // The limit counts engine time, not real time. The scene may arrive with the last frame, so the
  // comparison after the loop decides the result.
  const double end = eng.time().time + maxSeconds;
  while (Scene() != buildIndex && eng.time().time < end) headless.Frames(1);
  return Scene() == buildIndex;
}

void ShellTest::OpenMainMenu() {
  StartGame();
  ASSERT_TRUE(RunUntilScene(1));
  headless.Frames(2);
}

int ShellTest::Scene() const {
  return engine::SceneManager::GetActiveScene().buildIndex;
}

namespace {
// The first object at or below `object` whose own name is the path's first step and that holds the rest.
engine::GameObject* FindBelow(engine::GameObject* object, const std::string& first, const std::string& rest) {
  if (object->name() == first) {
    // A match that lacks the rest of the path does not end the search; it goes on through the
    // children, depth first.
    engine::GameObject* found = rest.empty() ? object : object->Find(rest);
    if (found) return found;
  }
  for (const auto& child : object->children()) {
    if (engine::GameObject* found = FindBelow(child.get(), first, rest)) return found;
  }
  return nullptr;
}
}  // namespace

engine::GameObject* ShellTest::Obj(const std::string& path) const {
  const size_t slash = path.find('/');
  // "Setting/CloseBtn" splits into "Setting" and "CloseBtn". Without a slash, `slash` is npos and
  // substr returns the whole path.
  const std::string first = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    if (engine::GameObject* found = FindBelow(root, first, rest)) return found;
  }
  return nullptr;
}

int ShellTest::PersistentCount(const std::string& name) const {
  int count = 0;
  for (engine::GameObject* root : engine::SceneManager::PersistentRoots()) count += root->name() == name;
  return count;
}

bool ShellTest::Logged(const std::string& text) {
  // Taking the captured lines removes them from the capture, so they are kept in `log`, where
  // later calls can still find them.
  for (auto& line : platform::TakeCapturedLog()) log.push_back(line);
  for (const auto& line : log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> ShellTest::MainEvents() const {
  std::vector<std::string> out;
  for (const auto& event : services.analytics.events()) {
    if (event.sink == "main") out.push_back(event.name);
  }
  return out;
}

engine::GameObject* ShellTest::Tap(const std::string& path) {
  engine::GameObject* object = Obj(path);
  EXPECT_NE(object, nullptr) << path;
  // EXPECT does not end the function, so a missing object is caught here. The result is the object
  // that took the tap, which may differ from the one asked for.
  return object ? headless.TapObject(object) : nullptr;
}

}  // namespace rebus
