// The box-mode scene as the game builds it, on the headless engine with a fake mode context and a scripted
// game server: the back key in every state, the level-complete offer by box, the download indicator's
// count and the layout of a rebus's cards.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "box_mode/box_download_progress.h"
#include "box_mode/box_level_objects.h"
#include "box_mode/box_mode_scene.h"
#include "box_mode/box_texts.h"
#include "core/new_mode_player_database.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/log.h"
#include "tests/box_mode/box_content_script.h"
#include "tests/support/fake_mode_context.h"

namespace {

using namespace PictavoNewModeUserPlaymode;
using engine::GameObject;

// Member order matters: the headless backend keeps a reference to the engine, so the engine is
// declared before it. Destruction runs in reverse, so the backend and engine go before the fake
// context and the server the scene was built on.
class BoxModeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name go into the path, so tests running in parallel never
    // share or delete each other's saved boxes.
    dataDir_ = std::filesystem::path(::testing::TempDir()) /
               ("box_mode_scene_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    platform::SetDataDir(dataDir_.string() + "/");
    platform::SetNetworkOverride(true);
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    // 2 is the final state of a tutorial, after 0 and 1, so neither the hint tutorial nor the
    // first-start one should come up over the views these tests tap.
    eng.prefs()->SetInt("hintTutorialOpened", 2);
    eng.prefs()->SetInt("firstTutorialStart", 2);
    // The solve test counts from this amount: 100 plus the prize of 10 gives the 110 it expects.
    eng.prefs()->SetInt("money", 100);
    platform::TakeCapturedLog();
  }
  void TearDown() override {
    // The override is global to the process, so it is cleared here or it would carry over into the
    // next test.
    platform::SetNetworkOverride(std::nullopt);
    std::filesystem::remove_all(dataDir_);
  }

  // Builds the scene against the scripted server and waits for its box list.
  void Start(box_test::BoxScript script) {
    // The replies and the host address must be in place before the scene loads, because the scene
    // fetches its box list from that server.
    box_test::ScriptBoxServer(server, script);
    fake.context.settings.boxHost = server.Url();
    // A bare scene is enough for the menu: the tests only check that build index 1 became the
    // active scene.
    engine::SceneManager::Register(1, "MapOfRebus_2", [] { GameObject::Create("Menu"); });
    // The builder captures the fixture, so the registration is good only while this test runs;
    // each Start registers a fresh one.
    engine::SceneManager::Register(3, "UserPlayMode", [this] { rebus::BuildBoxModeScene(fake.context); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(3));
    ASSERT_TRUE(StepUntil([&] { return Obj("Box_" + std::to_string(script.boxes)) != nullptr; }));
  }
  // Steps frames (the network moves in real time) until the condition holds, at most 10 s.
  bool StepUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked before the first frame, so one that already holds costs no
    // simulated time. The 1 ms sleep gives the server real time to answer, which simulated frames
    // alone would not.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      headless.Frames(1);
    }
    return true;
  }
  // Inactive objects are found too, so a null result means the object does not exist rather than
  // that it is hidden.
  GameObject* Obj(const std::string& name) { return engine::FindObject(name, /*includeInactive=*/true); }
  // Views can be hidden by deactivating them or by scaling them to zero, so both are checked. A
  // missing object counts as not showing, which lets EXPECT_FALSE pass before the object is ever
  // built.
  bool Showing(const std::string& name) {
    GameObject* o = Obj(name);
    return o && o->activeInHierarchy() && o->transform().localScale().x > 0.f;
  }
  // The backend returns the object that really took the tap, so a button covered by another view
  // fails here. A failed ASSERT leaves only this helper; the calling test runs on.
  void Tap(const std::string& name) {
    GameObject* o = Obj(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(headless.TapObject(o), o) << name << " did not take the tap";
  }
  void OpenBox(int number) {
    Tap("Box_" + std::to_string(number));
    // The box's content comes over the network, so its arrival is waited for in real time; the
    // simulated second after it lets the view settle before the next tap.
    ASSERT_TRUE(StepUntil([&] { return Obj("Level_1") && Showing("BoxBG"); }));
    headless.Advance(1.0);
  }
  void OpenRebus(int place) {
    Tap("Level_" + std::to_string(place));
    headless.Advance(1.0);
    ASSERT_TRUE(Showing("OpenedLevel"));
  }
  void Back(double settle = 1.0) {
    headless.Key("back");
    headless.Advance(settle);
  }
  int Scene() { return engine::SceneManager::GetActiveScene().buildIndex; }
  void Solve(const std::string& answer) {
    Tap("TextBoxStart");
    headless.Type(answer);
    headless.Key("enter");
    headless.Advance(1.5);  // the solved marks, then the window's drop
  }

  testing_http::ScriptedServer server;
  rebus::FakeModeContext fake;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  std::filesystem::path dataDir_;
};

TEST_F(BoxModeScene, BackKeyStepsBackOneViewAtATimeAndClosesWhatIsOpenFirst) {
  Start({.boxes = 2, .rebuses = 3, .cards = 2});
  OpenBox(1);
  OpenRebus(2);

  Tap("HintBtn");
  headless.Advance(0.5);
  ASSERT_TRUE(Showing("HintWindow"));
  Back();
  EXPECT_FALSE(Showing("HintWindow")) << "the back key closes the hint window";
  EXPECT_TRUE(Showing("OpenedLevel")) << "and only the hint window";

  Back();
  EXPECT_FALSE(Showing("OpenedLevel"));
  EXPECT_TRUE(Showing("BoxBG")) << "from a rebus back to its box";
  Back();
  EXPECT_FALSE(Showing("BoxBG"));
  EXPECT_TRUE(Showing("AllBoxes")) << "from the box back to the list";

  Tap("Box_2");  // locked: the unlock panel
  headless.Advance(1.0);
  ASSERT_TRUE(Showing("OpenBoxPanel"));
  Back();
  EXPECT_FALSE(Showing("OpenBoxPanel")) << "the back key closes the unlock panel";
  // The press was spent on the panel, so the box scene must still be the active one.
  EXPECT_EQ(Scene(), 3);

  // Leaving takes a scene load on top of the view's own transition, hence the longer settle time.
  Back(2.0);
  EXPECT_EQ(Scene(), 1) << "from the list to the main menu";
}

TEST_F(BoxModeScene, TheLevelCompleteWindowIgnoresTheBackKeyUntilItsButtonShows) {
  Start({.boxes = 1, .rebuses = 3, .cards = 2});
  OpenBox(1);
  OpenRebus(1);
  Solve("СЛОВО1");
  ASSERT_TRUE(Showing("LevelCompleteWin"));
  EXPECT_EQ(eng.prefs()->GetInt("money"), 110) << "a first solve pays 10 coins";
  EXPECT_FALSE(Showing("NextBtn"));
  // The settle time is kept to 0.1 s so that the button cannot come up meanwhile and make the key
  // work.
  Back(0.1);
  EXPECT_TRUE(Showing("LevelCompleteWin")) << "no button yet: the key does nothing";

  ASSERT_TRUE(StepUntil([&] { return Showing("NextBtn"); }));
  EXPECT_FALSE(Showing("DoubleBtn")) << "boxes 1 and 2 offer no double win";
  Back(1.5);
  EXPECT_FALSE(Showing("LevelCompleteWin")) << "with its button up the key ends the window like the button";
  EXPECT_TRUE(Showing("OpenedLevel"));
  EXPECT_EQ(Obj("RebusTitle")->GetComponent<engine::TextMesh>()->text, "Ребус 2 из 3")
      << "the view moved on to the next rebus";
  // Closing the window by the key pays nothing more: the 10 coins came with the solve itself.
  EXPECT_EQ(eng.prefs()->GetInt("money"), 110);
}

TEST_F(BoxModeScene, ConnectionLostPanelLeavesForTheMenuByTheBackKey) {
  Start({.boxes = 1, .rebuses = 2, .cards = 2});
  // Set after Start, so the box list has loaded normally and only the card pictures fail once the
  // box is opened.
  server.Reply("GET", R"(/pictures/c.*)", 500, "{}");
  Tap("Box_1");
  ASSERT_TRUE(StepUntil([&] { return Showing("ConnectionLost"); }));
  // Save files are numbered from 0, so this is box 1's; a download that failed halfway must not
  // leave one behind.
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "SavedBoxN0.asset"));
  Back(2.0);
  EXPECT_EQ(Scene(), 1);
}

TEST(BoxDownloadProgressCount, CountsPreviewsRecordsAndCardsEstimatingCardsNotYetKnown) {
  BoxSO box;
  box.levelsInBox.resize(3);
  // Nothing in yet: three previews, three records and two cards a rebus expected.
  EXPECT_EQ(CountBoxDownload(box, 3, 0).total, 12);
  // The third argument is the number of previews received so far, used while the levels hold no
  // preview textures yet.
  EXPECT_EQ(CountBoxDownload(box, 3, 2).done, 2) << "previews count while they arrive";

  platform::Image pixel;
  pixel.width = pixel.height = 1;
  pixel.pixels.assign(4, 255);
  for (LevelSO& level : box.levelsInBox)
    level.levelPreviewImage.texture = std::make_shared<platform::Image>(pixel);
  // Marks the first rebus's record as received with four cards, one of them with its picture. The
  // total is then 3 previews + 3 records + 4 known cards + 2 × 4 estimated ones = 18, and 3
  // previews + 1 record + 1 card = 5 are done.
  box.levelsInBox[0].cardsReceived = true;
  box.levelsInBox[0].cards.resize(4);
  box.levelsInBox[0].cards[0].cardSprite.texture = std::make_shared<platform::Image>(pixel);
  const DownloadProgress p = CountBoxDownload(box, 3, 0);
  EXPECT_EQ(p.total, 3 + 3 + 4 + 2 * 4) << "the rebuses not yet known are counted like the first";
  EXPECT_EQ(p.done, 3 + 1 + 1);
  // Integer division rounds down: 500 / 18 gives 27 percent.
  EXPECT_EQ(p.Percent(), 5 * 100 / 18);
}

TEST(BoxCardPlaces, CardsOfARebusNeitherOverlapNorLeaveTheirPage) {
  for (int count = 1; count <= 4; ++count) {
    const std::vector<engine::Vec3> places = CardPlaces(count);
    ASSERT_EQ(static_cast<int>(places.size()), count);
    const float side = kCardSide * CardScale(count);
    for (size_t i = 0; i < places.size(); ++i) {
      // The page shows 7.2 × 5.9 units around its centre; the answer field lies below it.
      EXPECT_LE(std::abs(places[i].x) + side / 2, 3.6f) << count << " cards, card " << i + 1;
      EXPECT_LE(std::abs(places[i].y) + side / 2, 2.95f) << count << " cards, card " << i + 1;
      // Each pair is compared once. Two squares of equal side stay apart when their centres are at
      // least one side apart on either axis, so cards that just touch pass.
      for (size_t j = 0; j < i; ++j)
        EXPECT_TRUE(std::abs(places[i].x - places[j].x) >= side ||
                    std::abs(places[i].y - places[j].y) >= side)
            << count << " cards: " << j + 1 << " and " << i + 1 << " overlap";
    }
  }
}

}  // namespace
