// The game's daily scene (scene 4 as the game builds it) against a real rebus-server: the back key in each
// of its states, and today's coins flying to the counter (today 2021-05-03 "кот").
#include <gtest/gtest.h>

#include "daily/daily_mode_scene.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "server/server_controller.h"
#include "shell/back_ai.h"
#include "tests/daily/daily_fixture.h"
#include "tests/reference_server/running_server.h"
#include "tests/support/fake_mode_context.h"

namespace daily_test {
namespace {

using engine::GameObject;

class DailyModeSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    headless = std::make_unique<engine::HeadlessBackend>(*engine_);
    platform::SetDataDir((refserver.dir.Path() / "device").string());
    ASSERT_TRUE(refserver.Start());
  }

  // The player object, then scene 4 as the menu's daily button leaves the store (today's rebus to open,
  // unless `todayDone`).
  void Open(bool todayDone = false) {
    Prefs().SetInt("money", 100);
    Prefs().SetInt(todayDone ? "currentDayDailyDone" : "shouldOpenDailyRebus", 1);
    server = MakePlayerObject(refserver.process.BaseUrl()).server;
    GameObject* backKey = GameObject::Create("BackAI");  // the device back key, as the game keeps it
    engine::DontDestroyOnLoad(backKey);
    backKey->AddComponent<rebus::BackAI>();
    engine::SceneManager::Register(1, "MapOfRebus_2", [] { GameObject::Create("MainMenu"); });
    engine::SceneManager::Register(4, "DailyRebus", [this] { rebus::BuildDailyModeScene(fake.context); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(4));
    controller = engine::FindObjectOfType<rebus::GameControllerDailyRebus>();
    ASSERT_TRUE(StepUntil([&] { return server->today.has_value() && server->userLogined; }));
    if (!todayDone) {
      ASSERT_TRUE(StepUntil([&] { return controller->rebusOpen(); }));
    }
    Advance(0.5);
  }
  GameObject* Obj(const std::string& path) { return engine::FindObject("DailyRebus/" + path, true); }
  bool Shown(const std::string& path) { return Obj(path)->activeInHierarchy(); }
  void Back() {
    headless->Key("back");
    Advance(0.6);
  }
  int Scene() { return engine::SceneManager::GetActiveScene().buildIndex; }

  refserver_test::RunningServer refserver;
  rebus::FakeModeContext fake;
  std::unique_ptr<engine::HeadlessBackend> headless;  // on the engine SetUp starts
  rebus::ServerController* server = nullptr;
  rebus::GameControllerDailyRebus* controller = nullptr;
};

TEST_F(DailyModeSceneTest, TheBackKeyClosesTheHintWindowThenLeavesTheRebusThenTheCalendar) {
  Open();
  controller->ShowHintPanel();
  Advance(0.5);
  ASSERT_TRUE(controller->IsHintPanelOpen());
  Back();
  EXPECT_FALSE(Shown("Center/HintWindow"));
  EXPECT_TRUE(Shown("Center/MainScreen"));
  EXPECT_TRUE(controller->rebusOpen());

  Back();
  EXPECT_TRUE(controller->calendarOpened);
  EXPECT_TRUE(Shown("Center/CalendarScreen"));
  EXPECT_TRUE(Shown("Top/BackToMenuBTN"));
  EXPECT_EQ(Scene(), 4);

  Back();
  Advance(1.0);  // the transition's closing animation, then the menu
  EXPECT_EQ(Scene(), 1);
}

TEST_F(DailyModeSceneTest, TheBackKeyWaitsForTheResultWindowAndTheCoinsFlyToTheCounter) {
  Open();
  auto* counter = Obj("Top/CoinPanel/CoinTxt")->GetComponent<engine::TextMesh>();
  EXPECT_EQ(counter->text, "100");
  controller->textInput->SetText("КОТ");
  controller->CheckAnswer();
  Back();  // ignored while the solve is celebrated
  EXPECT_TRUE(Shown("Center/LevelComplete"));
  EXPECT_FALSE(controller->calendarOpened);
  Advance(1.6);  // 2.1 s after the solve: paid at once, the counter counts up as the coins land
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  EXPECT_NE(counter->text, "150");
  Advance(2.5);
  EXPECT_EQ(counter->text, "150");
  Advance(3.0);
  EXPECT_FALSE(Shown("Center/LevelComplete"));
  EXPECT_TRUE(controller->calendarOpened);
  EXPECT_EQ(Prefs().GetInt("money"), 150);
}

TEST_F(DailyModeSceneTest, TheBackKeyClosesTheSettingsPanelBeforeLeavingTheCalendar) {
  Open(/*todayDone=*/true);
  ASSERT_TRUE(controller->calendarOpened);
  headless->TapObject(Obj("Top/SettingsBTN"));
  Advance(1.0);
  ASSERT_TRUE(Shown("Center_1/Setting"));
  Back();
  Advance(0.6);
  EXPECT_FALSE(Shown("Center_1/Setting"));
  EXPECT_EQ(Scene(), 4);
}

}  // namespace
}  // namespace daily_test
