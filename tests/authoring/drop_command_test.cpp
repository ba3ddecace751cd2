/*
 * Checks that a "drop" command line handed to the driver reaches the picture chooser of the loaded
 * scene, and that the JSON reply tells how it went. A PNG is written to a temporary folder, and a
 * scene whose chooser is aimed at the daily rebus is registered and loaded. Then a readable file,
 * an absent file and a command without a path are sent in turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "apps/rebus/driver.h"
#include "authoring/admin_script.h"
#include "authoring/picture_chooser.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "services/service_ports.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

TEST(DropCommandTest, TheDriversDropHandsAFileToTheAuthoringTool) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder, which is deleted at the end.
  const auto dir = std::filesystem::temp_directory_path() / ("rebus-drop-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "daily.png", std::ios::binary)
      << platform::EncodePng(testing_authoring::SolidImage(40, 20));

  engine::Engine engine;
  engine.SetPrefs(engine::PlayerPrefs::Open(""));
  engine::HeadlessBackend headless(engine);
  rebus::LocalServices services;
  rebus::Driver driver(engine, headless, services, {});
  // The scene has to be registered under index 1 before the load_scene command below asks for that
  // index.
  engine::SceneManager::Register(1, "admin", [] {
    engine::GameObject* root = engine::GameObject::Create("Admin");
    auto* chooser = root->AddComponent<PictavoNewMode::PictureChooser>();
    chooser->target = PictavoNewMode::PictureTarget::DailyRebus;
    chooser->adminScript = root->AddComponent<PictavoNewMode::AdminScript>();
  });
  ASSERT_EQ(nlohmann::json::parse(driver.HandleLine(R"({"cmd":"load_scene","index":1})"))["ok"], true);

  auto Drop = [&](const std::string& path) {
    return nlohmann::json::parse(driver.HandleLine(nlohmann::json{{"cmd", "drop"}, {"path", path}}.dump()));
  };
  auto accepted = Drop((dir / "daily.png").string());
  EXPECT_EQ(accepted["ok"], true);
  EXPECT_EQ(accepted["accepted"], true);
  EXPECT_EQ(accepted["message"], "Картинка «daily.png» (40 × 20) — картинка ребуса дня");
  auto* admin = engine::FindObjectOfType<PictavoNewMode::AdminScript>();
  ASSERT_TRUE(admin && admin->rebusSprite);
  EXPECT_EQ(admin->rebusSprite->width(), 40);

  auto refused = Drop((dir / "none.png").string());
  EXPECT_EQ(refused["accepted"], false);
  EXPECT_EQ(refused["message"], "Файл «none.png» не найден");
  // Without a path the command itself fails, so "ok" is false; for the absent file above, the
  // refusal is read from "accepted".
  EXPECT_EQ(nlohmann::json::parse(driver.HandleLine(R"({"cmd":"drop"})"))["ok"], false);
  std::filesystem::remove_all(dir);
}

}  // namespace
