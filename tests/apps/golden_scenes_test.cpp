// Golden dumps of the game's scenes, windows and dialogs on the headless backend: what the player sees
// must not change unless a change means it. Regenerate with scripts/update-golden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "apps/game/game_registration.h"
#include "core/new_mode_player_database.h"
#include "daily/time_weekly.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/rebus_move_ai.h"
#include "server/ez_time.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "services/service_ports.h"
#include "shell/mode_selector.h"
#include "tests/apps/scene_snapshot.h"
#include "tests/box_mode/box_content_script.h"
#include "tests/reference_server/running_server.h"

namespace rebus {
namespace {

using engine::GameObject;

// The first object with that name below `object`, inactive ones included.
GameObject* Named(GameObject* object, const std::string& name) {
  if (object->name() == name && !object->destroyPending()) return object;
  for (const auto& child : object->children()) {
    if (GameObject* found = Named(child.get(), name)) return found;
  }
  return nullptr;
}

// The real game, offline, on an in-memory store, played on the headless engine.
class GoldenScenes : public ::testing::Test {
 protected:
  GoldenScenes() {
    platform::SetNetworkOverride(false);
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    settings.serverUrl = "http://127.0.0.1:1";
    settings.authServerUrl = settings.serverUrl;
    settings.timeServiceUrl = settings.serverUrl + "/time";
    platform::TakeCapturedLog();
  }
  ~GoldenScenes() override { platform::SetNetworkOverride(std::nullopt); }

  engine::PlayerPrefs& prefs() { return *eng.prefs(); }

  void StartGame() {
    RegisterGame(eng, settings);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    headless.Frames(1);
  }
  bool RunUntilScene(int index) {
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != index; ++i) {
      headless.Frames(1);
    }
    return engine::SceneManager::GetActiveScene().buildIndex == index;
  }
  void OpenMainMenu() {
    StartGame();
    ASSERT_TRUE(RunUntilScene(1));
    headless.Advance(1.5);
  }
  void OpenMap() {
    OpenMainMenu();
    Tap("BTNOriginal");
    ASSERT_TRUE(RunUntilScene(2));
    headless.Advance(1.5);
  }
  MapController& Map() { return *Obj("Controller")->GetComponent<MapController>(); }
  void OpenStage(int stage) {
    OpenMap();
    Map().MoveToStageBeingOpened(stage);
    headless.Frames(1);
    ASSERT_EQ(headless.TapObject(Map().StageBox(stage)->Find(std::to_string(stage))),
              Map().StageBox(stage)->Find(std::to_string(stage)));
    headless.Advance(3.5);
  }
  // Opens rebus `place` of stage 1 with the first-start and hint tutorials already seen.
  void OpenRebus(int place) {
    prefs().SetInt("Tut", 1);
    prefs().SetInt("hintTutorialOpened", 2);
    OpenStage(1);
    TapRebusCell(place);
  }
  void TapRebusCell(int place) {
    RebusMoveAI* view = NewGameManager::instance->stageView.Get();
    ASSERT_NE(view, nullptr);
    GameObject* item = view->Cell(place)->Find(std::to_string(place + 1));
    ASSERT_EQ(headless.TapObject(item), item);
    headless.Advance(1.5);
  }
  void TypeAnswer(const std::string& text) {
    Tap("TextBoxStart");
    headless.Type(text);
    headless.Key("enter");
  }

  // Steps frames until the named object is active; false after `seconds`.
  bool WaitForActive(const std::string& name, double seconds) {
    for (double t = 0; t < seconds; t += headless.frameDelta()) {
      if (GameObject* o = Obj(name); o && o->activeInHierarchy()) return true;
      headless.Frames(1);
    }
    return false;
  }
  GameObject* Obj(const std::string& name) {
    for (GameObject* root : engine::SceneManager::GetRootObjects()) {
      if (GameObject* found = Named(root, name)) return found;
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  void Tap(const std::string& name) {
    // The one on screen when several share the name (the weekly rebus's answer field beside the stage's).
    GameObject* object = engine::FindObject(name);
    if (!object) object = Obj(name);
    ASSERT_NE(object, nullptr);
    GameObject* hit = headless.TapObject(object);
    EXPECT_EQ(hit, object) << name << " did not take the tap; " << (hit ? hit->name() : "nothing") << " did";
  }
  void ExpectGolden(const std::string& name) {
    const std::string diff = golden::CompareWithGolden(name, golden::SnapshotScene());
    EXPECT_TRUE(diff.empty()) << diff;
  }

  LocalServices services;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  platform::Settings settings;
};

TEST_F(GoldenScenes, LoadingScene) {
  StartGame();
  ExpectGolden("loading");
}

TEST_F(GoldenScenes, MainMenu) {
  OpenMainMenu();
  ExpectGolden("main_menu");
}

TEST_F(GoldenScenes, MainMenuSettingsAndResetDialog) {
  OpenMainMenu();
  Tap("SettingsBTN");
  headless.Advance(1.0);
  ExpectGolden("main_menu_settings");
  Tap("ResetBtn");
  headless.Advance(0.5);
  ExpectGolden("main_menu_reset");
}

TEST_F(GoldenScenes, MainMenuTutorialReplay) {
  prefs().SetInt("Tut", 1);
  OpenMainMenu();
  Tap("SettingsBTN");
  headless.Advance(1.0);
  Tap("TutorBtn");
  headless.Advance(1.0);
  ExpectGolden("main_menu_tutorial");
}

TEST_F(GoldenScenes, MainMenuNoInternetPanel) {
  OpenMainMenu();
  Obj("MainMenu")->GetComponent<ModeSelector>()->ShowCantStartDailyRebus();
  headless.Advance(0.5);
  ExpectGolden("main_menu_no_internet");
}

TEST_F(GoldenScenes, StageMap) {
  OpenMap();
  ExpectGolden("stage_map");
}

TEST_F(GoldenScenes, StageMapSettingsResetAndInfo) {
  OpenMap();
  Tap("SettingsBTN");
  headless.Advance(1.0);
  ExpectGolden("map_settings");
  Tap("ResetBtn");
  headless.Advance(0.5);
  ExpectGolden("map_reset");
  Tap("NoBtn");
  headless.Advance(0.5);
  Tap("InfoBtn");
  headless.Advance(1.0);
  ExpectGolden("map_info");
}

TEST_F(GoldenScenes, StageMapLockWindow) {
  OpenMap();
  Map().MoveToStageBeingOpened(2);
  headless.Frames(1);
  headless.TapObject(Map().StageBox(2)->Find("2"));
  headless.Advance(1.0);
  ExpectGolden("map_lock_window");
}

TEST_F(GoldenScenes, StageMapRateWindow) {
  prefs().SetInt("LastStage", 10);
  OpenMap();
  Map().MoveToStageBeingOpened(10);
  headless.Frames(1);
  headless.TapObject(Map().StageBox(10)->Find("10"));
  headless.Advance(1.0);
  ExpectGolden("map_rate_window");
}

TEST_F(GoldenScenes, OpenStageGrid) {
  OpenStage(1);
  ExpectGolden("stage_grid");
}

TEST_F(GoldenScenes, FirstStartTutorial) {
  OpenStage(1);
  TapRebusCell(0);
  headless.Advance(4.5);
  ExpectGolden("first_tutorial");
}

TEST_F(GoldenScenes, RebusWithNearMissAndHintWindow) {
  OpenRebus(0);
  ExpectGolden("rebus_open");
  TypeAnswer("НОСИК");
  headless.Advance(0.5);
  ExpectGolden("rebus_near_miss");
  Tap("HintBtn");
  headless.Advance(1.0);
  ExpectGolden("hint_window");
}

TEST_F(GoldenScenes, NotEnoughMoney) {
  OpenRebus(0);
  prefs().SetInt("money", 0);
  NewGameManager::instance->playerDB->hintStatus = {0, 0, 0};
  Tap("HintBtn");
  headless.Advance(1.0);
  Tap("LetterBtn");
  headless.Advance(2.0);
  ExpectGolden("not_enough_money");
}

TEST_F(GoldenScenes, LevelCompleteWindow) {
  OpenRebus(0);
  TypeAnswer("НОСОК");
  ASSERT_TRUE(WaitForActive("NextBtn", 4.0));
  headless.Advance(0.5);
  ExpectGolden("level_complete");
}

TEST_F(GoldenScenes, StageUnlockedWindow) {
  for (int level = 1; level <= 8; ++level) {
    prefs().SetInt("allLevel_" + std::to_string(level), 1);
    prefs().SetInt("doneLevel_" + std::to_string(level), 1);
  }
  prefs().SetInt("CompletedInStage_1", 8);
  OpenRebus(8);
  TypeAnswer("ЛИСТВА");
  ASSERT_TRUE(WaitForActive("NextBtn", 4.0));
  headless.Advance(0.5);
  Tap("NextBtn");
  headless.Advance(3.0);
  ExpectGolden("stage_unlocked");
}

TEST_F(GoldenScenes, FortuneWheelWindow) {
  OpenMainMenu();
  Tap("FortuneBTN");
  headless.Advance(1.0);
  ExpectGolden("fortune_wheel");
}

TEST_F(GoldenScenes, DailyRewardGiftBoxesAndCoins) {
  prefs().SetInt("D", 5);  // a server day whose reward has not been taken
  OpenMainMenu();
  headless.Advance(0.5);
  ExpectGolden("daily_reward");
  GameObject* box = Obj("Box_1");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(headless.TapObject(box->Find("1")), box->Find("1"));
  headless.Advance(3.0);
  ExpectGolden("daily_reward_coins");
}

// The daily scene and the weekly rebus against a real rebus-server (the fixture content, its clock pinned
// at 2021-05-03 14:30:12 UTC) with the device at UTC+3 and online; the waits on replies are in real time,
// the dumps are taken a fixed simulated time after what they show.
class GoldenDailyScenes : public GoldenScenes {
 protected:
  void SetUp() override {
    // The server client's statics outlive a test: the last test's token means nothing to this server.
    ServerController::DefaultHeaders.reset();
    ServerController::isUserOnMenu = true;
    EZ_Time::noInternet = false;
    ASSERT_TRUE(server.Start());
    platform::SetDataDir((server.dir.Path() / "device").string());
    platform::SetNetworkOverride(true);
    platform::SetTimeZoneOverride(180);
    ASSERT_TRUE(platform::SetDeviceClockLocal("2021-05-03T17:30:12", 180, nullptr));
    settings.serverUrl = server.process.BaseUrl();
    settings.authServerUrl = settings.serverUrl;
    settings.timeServiceUrl = settings.serverUrl + "/time";
    settings.storageUrl = settings.serverUrl + "/storage";
    settings.packageExtension = ".pkg";
    prefs().SetInt("origModeFirstTutorial", 1);
    prefs().SetInt("DailyD", 3);  // the daily reward of the pinned server day is taken
  }
  void TearDown() override {
    platform::SetTimeZoneOverride(std::nullopt);
    platform::ResetDeviceClock();
  }
  // Frames with short real pauses until the condition holds; false after 60 s.
  bool WaitReal(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      headless.Frames(1);
    }
    return true;
  }
  bool Active(const std::string& name) {
    GameObject* o = Obj(name);
    return o && o->activeInHierarchy();
  }
  // The daily scene from the menu's button, on today's rebus or (solved) on the calendar.
  void OpenDaily() {
    OpenMainMenu();
    Tap("BTNDaily");
    ASSERT_TRUE(RunUntilScene(4));
    headless.Frames(2);
  }
  void OpenTodaysRebus() {
    OpenDaily();
    ASSERT_TRUE(WaitReal([&] { return Active("InputObjects"); }));
    headless.Advance(1.0);
  }
  void OpenCalendar() {
    OpenMainMenu();
    // Every availability reply writes the flag that today is solved (a start can log in twice): it is set
    // once all of the start's replies are in.
    ASSERT_TRUE(WaitReal([&] {
      const std::vector<std::string>& log = platform::CapturedLog();
      const auto asked = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.ends_with("/rebuses/daily/availability");
      });
      const auto answered =
          std::count(log.begin(), log.end(), std::string(R"({"dailyRebusAvailable":true})"));
      return asked > 0 && answered >= asked;
    }));
    headless.Advance(0.5);
    prefs().SetInt("currentDayDailyDone", 1);
    Tap("BTNDaily");
    ASSERT_TRUE(RunUntilScene(4));
    headless.Frames(2);
    // The reply's states are in: today's rebus waits unopened.
    ASSERT_TRUE(WaitReal([&] { return Active("Item8") && Obj("Item8")->Find("Icon")->activeSelf(); }));
    headless.Advance(1.0);
  }

  refserver_test::RunningServer server;
};

TEST_F(GoldenDailyScenes, TodaysRebusAndItsHintWindow) {
  OpenTodaysRebus();
  ExpectGolden("daily_rebus");
  Tap("HintBtn");
  headless.Advance(1.0);
  ExpectGolden("daily_hint_window");
}

TEST_F(GoldenDailyScenes, TheResultWindowOfTodaysRebus) {
  OpenTodaysRebus();
  TypeAnswer("КОТ");
  headless.Advance(2.6);
  ExpectGolden("daily_result");
}

TEST_F(GoldenDailyScenes, TheCalendarAndTheConnectionLostPanel) {
  OpenCalendar();
  ExpectGolden("daily_calendar");
  platform::SetNetworkOverride(false);
  Tap("MonthPrev");
  headless.Advance(0.5);
  ExpectGolden("daily_connection_lost");
}

// The weekly rebus over the stage map, online against the same server (its week 85). The countdown starts
// from pinned values; where a dump follows a download (real time), the countdown is stopped and its text
// pinned first.
class GoldenWeeklyScenes : public GoldenDailyScenes {
 protected:
  void SetUp() override {
    GoldenDailyScenes::SetUp();
    TimeWeekly::WeeklyActive = false;
  }
  // The stage map once the time service has given the week, with "H" 10, "M" 30, "S" 48 left in the day.
  void OpenWeeklyMap(int pencils) {
    prefs().SetInt("Pensil", pencils);
    OpenMap();
    ASSERT_TRUE(WaitReal([&] { return prefs().GetInt("WR") == 85 && GetTime::isInitialized; }));
    prefs().SetInt("H", 10);
    prefs().SetInt("M", 30);
    prefs().SetInt("S", 48);
    headless.Advance(0.5);
  }
  void ActivateBlock() {
    Tap("WeeklyWait");
    headless.Advance(1.6);
    Tap("WeeklyActive");
  }
  void PinCountdown() {
    TimeWeekly::instance->onCancelTimers();
    TimeWeekly::instance->TimeTxt->text = "09:29:47";
  }
};

TEST_F(GoldenWeeklyScenes, TheBlockWaitingAndActiveThenTheMaskedPictureAndThePencilWindow) {
  OpenWeeklyMap(/*pencils=*/1);
  ExpectGolden("weekly_block_wait");
  Tap("WeeklyWait");
  headless.Advance(1.6);
  ExpectGolden("weekly_block_active");
  Tap("WeeklyActive");
  ASSERT_TRUE(WaitReal([&] { return Active("Border") && !TimeWeekly::instance->downloading(); }));
  PinCountdown();
  headless.Advance(0.5);
  ExpectGolden("weekly_masked");
  Tap("PencilBtn");
  headless.Advance(0.6);
  ExpectGolden("weekly_pencil_window");
}

TEST_F(GoldenWeeklyScenes, TheDownloadFailedWindow) {
  OpenWeeklyMap(/*pencils=*/4);
  prefs().SetInt("WR", 84);  // a week the storage lacks
  ActivateBlock();
  ASSERT_TRUE(WaitReal([&] { return Active("NoServerWin"); }));
  PinCountdown();
  headless.Advance(0.5);
  ExpectGolden("weekly_download_failed");
}

// The box mode against a scripted game server of three boxes of three rebuses of three cards (box 1 open,
// box 3 opened before), online.
class GoldenBoxScenes : public GoldenScenes {
 protected:
  GoldenBoxScenes() {
    // The box save files go to a folder of this test's own.
    dataDir = std::filesystem::path(::testing::TempDir()) /
              ("golden_box_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/");
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::SetDataDir(dataDir.string());
    platform::SetNetworkOverride(true);
    box_test::ScriptBoxServer(server, {.boxes = 3, .rebuses = 3, .cards = 3});
    settings.boxHost = server.Url();
    prefs().SetInt("hintTutorialOpened", 2);
    prefs().SetInt("firstTutorialStart", 2);
    prefs().SetString("NMOpenedBox3", R"({"orderNumber":3,"rebuses":[],"opened":false})");
  }
  // Steps frames (the network moves in real time) until the condition holds, at most 10 s.
  bool StepUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      headless.Frames(1);
    }
    return true;
  }
  GameObject* Find(const std::string& name) {
    for (GameObject* root : engine::SceneManager::GetRootObjects())
      if (GameObject* found = Named(root, name)) return found;
    return nullptr;
  }
  bool PreviewShown(int box) {
    GameObject* entry = Find("Box_" + std::to_string(box));
    GameObject* preview = entry ? Named(entry, "Preview") : nullptr;
    auto* sprite = preview ? preview->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && !sprite->sprite.empty();
  }
  void OpenBoxList() {
    OpenMainMenu();
    Tap("BTN4Card");
    ASSERT_TRUE(RunUntilScene(3));
    ASSERT_TRUE(StepUntil([&] { return PreviewShown(1) && PreviewShown(2) && PreviewShown(3); }));
    headless.Advance(1.0);
  }
  void OpenBox(int number) {
    Tap("Box_" + std::to_string(number));
    ASSERT_TRUE(StepUntil([&] {
      GameObject* level = Find("Level_3");
      return level && level->GetComponent<engine::Button>()->interactable;
    }));
    headless.Advance(1.0);
  }
  void OpenRebusOfBox(int place) {
    Tap("Level_" + std::to_string(place));
    headless.Advance(1.5);
  }

  ~GoldenBoxScenes() override { std::filesystem::remove_all(dataDir); }

  std::filesystem::path dataDir;
  testing_http::ScriptedServer server;
};

TEST_F(GoldenBoxScenes, BoxListBoxViewAndUnlockPanel) {
  OpenBoxList();
  ExpectGolden("box_list");
  Tap("Box_2");
  headless.Advance(1.0);
  ExpectGolden("box_unlock_panel");
  Tap("CloseBoxBtn");
  headless.Advance(1.0);
  OpenBox(1);
  ExpectGolden("box_view");
}

TEST_F(GoldenBoxScenes, RebusWithLockedCardsHintWindowAndLevelComplete) {
  OpenBoxList();
  OpenBox(3);
  OpenRebusOfBox(1);
  ExpectGolden("box_rebus");
  Tap("HintBtn");
  headless.Advance(1.0);
  ExpectGolden("box_hint_window");
  Tap("BackHintBtn");
  headless.Advance(1.0);
  TypeAnswer("СЛОВО1");
  ASSERT_TRUE(WaitForActive("NoThanksBtn", 5.0));
  headless.Advance(0.5);
  ExpectGolden("box_level_complete");
}

TEST_F(GoldenBoxScenes, ConnectionLostWhenACardPictureFails) {
  server.Reply("GET", R"(/pictures/c.*)", 500, "{}");
  OpenBoxList();
  Tap("Box_1");
  ASSERT_TRUE(StepUntil([&] { return Find("ConnectionLost")->activeSelf(); }));
  headless.Advance(1.0);
  ExpectGolden("box_connection_lost");
}

}  // namespace
}  // namespace rebus
