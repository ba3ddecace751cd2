// The weekly rebus over the real regular-mode scene, built and wired as the composition root does, with
// the real rebus-server as the storage (its weekly set: week 85 is "ОКНО").
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "apps/game/weekly_over_map.h"
#include "daily/time_weekly.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/regular_mode_scene.h"
#include "server/game_http.h"
#include "tests/reference_server/running_server.h"
#include "tests/support/fake_mode_context.h"

namespace rebus {
namespace {

using engine::GameObject;

// Runs the map scene against a real storage server and drives it by taps. A test calls OpenMap
// first, since the weekly pointer and the objects the helpers look up exist only once the scene is
// loaded.
class WeeklyOverMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stays in force until TearDown lifts it, so later tests do not inherit it.
    platform::SetNetworkOverride(true);
    platform::SetDataDir((server.dir.Path() / "device").string());
    // A static flag outlives the fixture, so a value left by an earlier test is cleared here.
    TimeWeekly::WeeklyActive = false;
    // The base address is read only after the server has started.
    ASSERT_TRUE(server.Start());
    fake.context.settings.storageUrl = server.process.BaseUrl() + "/storage";
    fake.context.settings.packageExtension = ".pkg";
    // Four missing pencils therefore cost 4 * 50 = 200 coins, the sum the purchase test relies on.
    fake.context.settings.prices.PricePecil = 50;
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
  }
  void TearDown() override { platform::SetNetworkOverride(std::nullopt); }

  // The stage map with the weekly rebus of week 85; "H" 10, "M" 30, "S" 48 left in the day.
  void OpenMap(int pencils = 0, int money = 100) {
    // The prefs are written before the scene is loaded, so the builder already finds them.
    prefs().SetInt("WR", 85);
    prefs().SetInt("H", 10);
    prefs().SetInt("M", 30);
    prefs().SetInt("S", 48);
    prefs().SetInt("Pensil", pencils);
    prefs().SetInt("money", money);
    engine::SceneManager::Register(2, "MapOfRebus", [this] {
      // The extend hook receives the root of the scene, and the weekly part is built into it. This
      // is where the weekly pointer gets its value.
      BuildRegularModeScene(fake.context, {.extend = [this](GameObject* root) {
                              weekly = BuildWeeklyIntoRegularScene(root, fake.context);
                            }});
    });
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
    headless.Frames(2);
  }
  engine::PlayerPrefs& prefs() { return *eng.prefs(); }
  GameObject* Obj(const std::string& path) { return engine::FindObject("RegularMode/" + path, true); }
  // A path that does not exist counts as not shown, so EXPECT_FALSE(Shown(...)) also holds for a
  // misspelt path.
  bool Shown(const std::string& path) {
    GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
  }
  // The object must exist and carry a TextMesh, as neither lookup is checked.
  std::string Text(const std::string& path) { return Obj(path)->GetComponent<engine::TextMesh>()->text; }
  void Tap(const std::string& path) {
    GameObject* o = Obj(path);
    ASSERT_NE(o, nullptr) << path;
    // The tap must be taken by the very object it aims at, so something lying over a button fails
    // the test and is named in the message.
    GameObject* hit = headless.TapObject(o);
    EXPECT_EQ(hit, o) << path << " did not take the tap; " << (hit ? hit->name() : std::string("nothing"))
                      << " did";
  }
  // Frames with short real-time pauses until the condition holds (the storage answers over loopback).
  bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the first pause, so one that already holds costs no frame.
    // The pause gives the server real time to answer, and the frame after it lets the engine take
    // the answer in. The deadline of 60 seconds is real time as well, not game time.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      headless.Frames(1);
    }
    return true;
  }
  // Opens the block (waiting, then active) and the rebus, and waits for the picture.
  void OpenWeeklyRebus() {
    // Needs OpenMap first. The waiting block turns into the active one within 0.6 s of game time,
    // and only the active block opens the rebus.
    Tap("Center/ScrollableArea/Content/Stages_0/WeeklyWait");
    headless.Advance(0.6);
    ASSERT_TRUE(Shown("Center/ScrollableArea/Content/Stages_0/WeeklyActive"));
    Tap("Center/ScrollableArea/Content/Stages_0/WeeklyActive");
    ASSERT_TRUE(WaitFor([&] { return Shown("Center/WeeklyRebusGame/Border"); }));
    headless.Frames(2);
  }

  // Members are destroyed in reverse order, so the server outlives the engine and the context that
  // point at it. The headless backend is built from the engine and must stay below it.
  refserver_test::RunningServer server;
  FakeModeContext fake;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  TimeWeekly* weekly = nullptr;
};

TEST_F(WeeklyOverMapTest, TheBlockOpensCountsDownAndTheRebusShowsBehindItsMasks) {
  OpenMap(/*pencils=*/1);
  EXPECT_TRUE(Shown("Center/ScrollableArea/Content/Stages_0/WeeklyWait"));
  EXPECT_FALSE(Shown("Center/ScrollableArea/Content/Stages_0/WeeklyActive"));
  Tap("Center/ScrollableArea/Content/Stages_0/WeeklyWait");
  headless.Advance(0.6);
  ASSERT_TRUE(Shown("Center/ScrollableArea/Content/Stages_0/WeeklyActive"));
  headless.Advance(1.0);
  // Each of the three fields stands one below its pref: 10, 30 and 48 are shown as 09, 29 and 47,
  // padded to two digits.
  EXPECT_EQ(Text("Center/ScrollableArea/Content/Stages_0/WeeklyActive/TimeTxt"), "09:29:47");

  Tap("Center/ScrollableArea/Content/Stages_0/WeeklyActive");
  // The stage column is hidden at once, before the package has arrived.
  EXPECT_FALSE(Shown("Center/ScrollableArea"));
  ASSERT_TRUE(WaitFor([&] { return Shown("Center/WeeklyRebusGame/Border"); }));
  headless.Frames(2);
  EXPECT_EQ(weekly->WAnswer, "ОКНО");
  // The saved package carries the week number from "WR" and the extension set in SetUp.
  EXPECT_TRUE(std::filesystem::exists(platform::DataDir() + "w_85_0.pkg"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Loading"));
  EXPECT_TRUE(Shown("Top/TopLeft/BackBTN"));
  // One pencil lifts one mask; the answer waits for the other three.
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Border/Maskss/Mask1"));
  for (const char* mask : {"Mask2", "Mask3", "Mask4"})
    EXPECT_TRUE(Shown(std::string("Center/WeeklyRebusGame/Border/Maskss/") + mask)) << mask;
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/TextInputWeek"));
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/Locked/PencilBtn"));
  EXPECT_EQ(Text("Center/WeeklyRebusGame/Locked/Pencils"), "✎ 1 / 4");

  // The map's back button leads back to the stage column.
  Tap("Top/TopLeft/BackBTN");
  headless.Advance(0.5);
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame"));
  EXPECT_TRUE(Shown("Center/ScrollableArea"));
}

TEST_F(WeeklyOverMapTest, PencilsCostThePriceOfTheMissingOnesAndTooFewCoinsBuyNothing) {
  // One coin short of the 200 that four pencils cost.
  OpenMap(/*pencils=*/0, /*money=*/199);
  OpenWeeklyRebus();
  Tap("Center/WeeklyRebusGame/Locked/PencilBtn");
  headless.Advance(0.4);
  EXPECT_TRUE(Shown("Center/BuyPenWin/Need4"));
  EXPECT_FALSE(Shown("Center/BuyPenWin/Need1"));
  EXPECT_EQ(Text("Center/BuyPenWin/Price/PensilPrice"), "200");
  EXPECT_TRUE(Shown("Center/BackForHint"));

  Tap("Center/BuyPenWin/BuyBtn");
  headless.Advance(0.4);
  EXPECT_TRUE(Shown("Center/BuyPenWin/NotEnoughCoins"));
  // A refused purchase takes no coins and leaves the "DP" key unwritten.
  EXPECT_EQ(prefs().GetInt("money"), 199);
  EXPECT_FALSE(prefs().HasKey("DP"));

  // The coins are raised while the purchase window is still open, so the second tap must read the
  // balance afresh: 230 - 200 = 30.
  prefs().SetInt("money", 230);
  Tap("Center/BuyPenWin/BuyBtn");
  headless.Advance(0.4);
  EXPECT_EQ(prefs().GetInt("money"), 30);
  EXPECT_EQ(prefs().GetInt("DP"), 10);
  // The purchase unlocks the rebus directly; the pencil count stays at 0.
  EXPECT_EQ(prefs().GetInt("Pensil"), 0);
  EXPECT_FALSE(Shown("Center/BuyPenWin"));
  EXPECT_FALSE(Shown("Center/BackForHint"));
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Border/Maskss"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Locked"));
}

TEST_F(WeeklyOverMapTest, AWrongAnswerShakesTheFieldAndTheRightOneShowsTheWeeklyResultWindow) {
  // Four pencils lift the four masks, so the answer field is there without a purchase.
  OpenMap(/*pencils=*/4);
  OpenWeeklyRebus();
  ASSERT_TRUE(Shown("Center/WeeklyRebusGame/TextInputWeek"));
  auto* input =
      Obj("Center/WeeklyRebusGame/TextInputWeek/InputBG/TextBoxStart")->GetComponent<engine::TextInput>();
  Tap("Center/WeeklyRebusGame/TextInputWeek/InputBG/TextBoxStart");
  // Differs from the answer in its last letter only.
  headless.Type("ОКНА");
  headless.Key("enter");
  headless.Frames(2);
  auto* text = Obj("Center/WeeklyRebusGame/TextInputWeek/InputBG/TextBoxStart/InputText")
                   ->GetComponent<engine::TextMesh>();
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
  headless.Advance(1.0);
  // The red passes within a second and the text returns to its own colour, with the check button
  // still there for another try.
  EXPECT_EQ(text->color, engine::Color::FromBytes(99, 48, 2));
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"));

  // Lower case is used on purpose: the stored answer is "ОКНО", so the comparison has to ignore
  // case.
  input->SetText("окно");
  Tap("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn");
  // Hidden straight after the tap, so the same answer cannot be sent twice.
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"));
  headless.Advance(1.2);
  // Looked up by its own name, as the result window is not addressed below "RegularMode" like the
  // paths given to Obj.
  GameObject* window = engine::FindObject("LevelComplete", true);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->activeInHierarchy());
  EXPECT_NEAR(window->transform().localPosition().y, 0.f, 1e-3);
}

TEST_F(WeeklyOverMapTest, BackWhileThePackageLoadsLeavesTheMapAloneAndTheNextTapShowsIt) {
  OpenMap(/*pencils=*/4);
  Tap("Center/ScrollableArea/Content/Stages_0/WeeklyWait");
  headless.Advance(0.6);
  Tap("Center/ScrollableArea/Content/Stages_0/WeeklyActive");
  // Checked directly after the tap, with no wait between, while the package is still on its way.
  ASSERT_TRUE(weekly->downloading());
  // True means the weekly part has used the key itself; false leaves it to the map.
  EXPECT_TRUE(weekly->onBackKey());  // the back key
  headless.Advance(0.5);
  ASSERT_TRUE(WaitFor([&] { return !weekly->downloading(); }));
  headless.Frames(2);
  EXPECT_TRUE(Shown("Center/ScrollableArea"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame"));
  EXPECT_FALSE(Shown("Top/TopLeft/BackBTN"));
  EXPECT_FALSE(weekly->onBackKey());  // nothing weekly open: the map's own back

  Tap("Center/ScrollableArea/Content/Stages_0/WeeklyActive");
  // Two frames are enough here, with no WaitFor, because the package was already loaded during the
  // first attempt.
  headless.Frames(2);
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/Border"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Loading"));
  EXPECT_TRUE(Shown("Top/TopLeft/BackBTN"));
}

}  // namespace
}  // namespace rebus
