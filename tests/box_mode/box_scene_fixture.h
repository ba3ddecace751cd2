/*
 * Gives a test a fully wired scene and a way to drive it. The scene is assembled inactive, the
 * components are joined to each other by raw pointers, and activation comes as the last step.
 * After that the test advances frames until something happens and compares the public vectors,
 * into which the subscriptions write each event's arguments in order of arrival. SetUp has to
 * create the engine before a scene is built, and the component pointers must not be used once
 * TearDown has destroyed it.
 */
#pragma once

// A headless engine with the box mode's download components wired as the scene wires them, against a
// server on loopback; the clock runs 1/60 s a frame while the network moves in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_spawner.h"
#include "box_mode/box_to_load.h"
#include "box_mode/connection_lost.h"
#include "box_mode/download_boxes.h"
#include "box_mode/download_levels.h"
#include "box_mode/save_to_disk.h"
#include "core/new_mode_player_database.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/templates.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/login_user.h"
#include "shell/game_state.h"

namespace box_test {

using namespace PictavoNewModeUserPlaymode;

class BoxSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name go into the path, so test processes running side by side do
    // not share save files.
    dataDir_ = std::filesystem::path(::testing::TempDir()) /
               ("box_scene_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an aborted run is removed before the
    // test can read its files.
    std::filesystem::remove_all(dataDir_);
    platform::SetDataDir(dataDir_.string());
    // The override is not tied to the engine's lifetime, so TearDown has to withdraw it with
    // nullopt or it would reach the next test.
    platform::SetNetworkOverride(true);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetPrefs(engine::PlayerPrefs::Open(""));
    // The result is dropped on purpose: lines captured up to here would otherwise turn up in
    // Logged as if the test had caused them.
    platform::TakeCapturedLog();
    engine::Templates::Register("Box", [](engine::GameObject& root) {
      root.AddComponent<Box>();
      root.AddComponent<SetBoxSprite>();
      root.AddComponent<engine::Button>();
    });
  }
  void TearDown() override {
    // The engine goes before the folder, so no component is still alive to use the files while
    // they are deleted.
    engine_.reset();
    platform::SetNetworkOverride(std::nullopt);
    std::filesystem::remove_all(dataDir_);
  }

  // Builds the scene's download side against `host` and starts it (the login runs at once).
  void BuildScene(const std::string& host) {
    engine::GameObject* scene = engine::GameObject::Create("BoxScene");
    // Stays inactive while the pointers below are filled in, so that nothing starts with a
    // reference that is still null.
    scene->SetActive(false);
    db = engine::GameObject::Create("PlayerInfo", scene)->AddComponent<rebus::NewModePlayerDatabase>();
    login = engine::GameObject::Create("LoginUser", scene)->AddComponent<rebus::LoginUser>();
    login->host = host;
    engine::GameObject* states = engine::GameObject::Create("GameState", scene);
    gameState = states->AddComponent<rebus::GameState>();
    gameState->stateLoading = engine::GameObject::Create("Loading", states);
    gameState->statePlaying = engine::GameObject::Create("Playing", states);
    gameState->statePlayingAnimation = engine::GameObject::Create("PlayingAnimation", states);
    engine::GameObject* lost = engine::GameObject::Create("ConnectionLost", scene);
    connectionLost = lost->AddComponent<ConnectionLost>();
    connectionLost->loginUser = login;
    // The panel gets its own inactive flag, so activating the scene root at the end leaves it
    // hidden until something shows it.
    lost->SetActive(false);
    // Holds the panel's raw pointer by value, so the callback is usable for as long as the panel
    // object exists.
    login->connectionLostShowing = [lost] { return lost->activeSelf(); };
    login->showLoading = [this] { gameState->SetStateLoading(); };

    engine::GameObject* boxes = engine::GameObject::Create("Boxes", scene);
    container = boxes->AddComponent<BoxContainer>();
    engine::GameObject* logic = engine::GameObject::Create("Logic", scene);
    catalogue = logic->AddComponent<DownloadBoxes>();
    levels = logic->AddComponent<DownloadLevels>();
    saveToDisk = logic->AddComponent<SaveToDisk>();
    boxToLoad = logic->AddComponent<BoxToLoad>();
    spawner = logic->AddComponent<BoxSpawner>();
    catalogue->loginUser = login;
    catalogue->boxContainer = container;
    catalogue->gameState = gameState;
    catalogue->connectionLost = connectionLost;
    levels->loginUser = login;
    levels->downloadBoxes = catalogue;
    levels->gameState = gameState;
    levels->saveToDisk = saveToDisk;
    levels->connectionLost = connectionLost;
    levels->boxContainer = container;
    saveToDisk->boxToLoad = boxToLoad;
    boxToLoad->boxContainer = container;
    boxToLoad->downloadBoxes = catalogue;
    boxToLoad->downloadLevels = levels;
    boxToLoad->saveToDisk = saveToDisk;
    boxToLoad->gameState = gameState;
    boxToLoad->playerDB = db;
    spawner->downloadBoxes = catalogue;
    spawner->boxContainer = container;
    spawner->boxToLoad = boxToLoad;
    spawner->playerDB = db;
    spawner->gameState = gameState;
    // This is the game object, while boxContainer above is the component sitting on that same
    // object.
    spawner->container = boxes;
    // The subscriptions come before activation, so events fired while the scene starts are
    // recorded too. The lambdas hold the fixture itself, which outlives the engine.
    catalogue->OnDataReceived.Subscribe([this](int n) { dataReceived.push_back(n); });
    // Keeps the level's order number instead of the reference, so the record stays comparable
    // whatever happens to the level later.
    catalogue->OnLevelPreviewLoaded.Subscribe([this](LevelSO& level, int box, int n) {
      previewsHandedOn.push_back({level.inBoxOrder, box, n});
    });
    levels->OnAllBoxLevelsDownloaded.Subscribe([this](int box) { boxesCompleted.push_back(box); });
    saveToDisk->OnDiskRead.Subscribe([this](int box, bool ok) { diskReads.push_back({box, ok}); });
    scene->SetActive(true);
  }

  void Frame() { engine_->Step(1.0 / 60, 1.0 / 60); }

  // Steps frames until the condition holds, at most 10 s of real time.
  bool StepUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The pause gives the network real time between frames. A frame adds about 16.7 ms to the
      // engine clock but may take little more than 1 ms here, so engine time can run many times
      // faster than real time.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return true;
  }
  // Steps frames for a stretch of real time.
  void StepFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
  }

  // Waits for the box list and taps box `number`.
  bool OpenBox(int number) {
    // Boxes are counted from 1, so number must be at least 1: box 3 waits for three spawned boxes
    // and then taps index 2. False means the list did not grow that far in time.
    if (!StepUntil([&] { return static_cast<int>(container->spawnedBoxes.size()) >= number; })) return false;
    boxToLoad->ConvertTouchItemToInt(*container->spawnedBoxes[static_cast<size_t>(number - 1)]);
    return true;
  }

  bool ConnectionLostShown() const { return connectionLost->gameObject().activeSelf(); }
  bool Logged(const std::string& line) {
    // Taking the log empties the capture, so the lines are gathered in log_ and a later question
    // about an earlier line still finds it. A match needs the whole line, not a part of it.
    for (auto& l : platform::TakeCapturedLog()) log_.push_back(std::move(l));
    for (const auto& l : log_)
      if (l == line) return true;
    return false;
  }
  engine::PlayerPrefs& Prefs() { return *engine_->prefs(); }
  std::filesystem::path SaveFile(int index) const { return SaveToDisk::FilePath(index); }

  // The defaulted comparison lets a test compare a whole vector of these records with an expected
  // list.
  struct HandedOn {
    int inBoxOrder, box, count;
    bool operator==(const HandedOn&) const = default;
  };
  struct DiskRead {
    int box;
    bool ok;
    bool operator==(const DiskRead&) const = default;
  };

  // Null until BuildScene runs. The engine's objects own the components, so nothing here is
  // deleted by the fixture.
  rebus::NewModePlayerDatabase* db = nullptr;
  rebus::LoginUser* login = nullptr;
  rebus::GameState* gameState = nullptr;
  ConnectionLost* connectionLost = nullptr;
  BoxContainer* container = nullptr;
  DownloadBoxes* catalogue = nullptr;
  DownloadLevels* levels = nullptr;
  SaveToDisk* saveToDisk = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  BoxSpawner* spawner = nullptr;
  std::vector<int> dataReceived;
  std::vector<HandedOn> previewsHandedOn;
  std::vector<int> boxesCompleted;
  std::vector<DiskRead> diskReads;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path dataDir_;
  std::vector<std::string> log_;
};

}  // namespace box_test
