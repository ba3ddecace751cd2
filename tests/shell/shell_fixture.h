#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "platform/settings.h"
#include "services/service_ports.h"

namespace rebus {

// The game's real scenes on the headless engine with an in-memory store and the local services. The
// device is offline unless a test says otherwise; the server address refuses connections.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // Registers the game and loads scene 0 (the start sequence runs from there).
  void StartGame();
  // Steps frames until the active scene has that build index; false after `maxSeconds`.
  bool RunUntilScene(int buildIndex, double maxSeconds = 3.0);
  // Starts the game and runs until the main menu has opened and its components started.
  void OpenMainMenu();
  // The active scene's build index.
  int Scene() const;
  // An object of the loaded scenes by name or path (inactive ones included, searched from every root).
  engine::GameObject* Obj(const std::string& path) const;
  // How many persistent roots carry that name.
  int PersistentCount(const std::string& name) const;
  // A log line containing `text` was written since the last call to TakeLog.
  bool Logged(const std::string& text);
  // Events sent to the main analytics sink so far.
  std::vector<std::string> MainEvents() const;
  // Taps an object's collider.
  engine::GameObject* Tap(const std::string& path);

  engine::PlayerPrefs& prefs() { return *eng.prefs(); }

  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  LocalServices services;
  platform::Settings settings;
  std::vector<std::string> log;
};

}  // namespace rebus
