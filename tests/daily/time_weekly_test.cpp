// The weekly rebus over a small stage-map scene whose objects carry the names the game gives them; the
// storage is a scripted server (packages, 404) or the real rebus-server (whose fixture package is not a zip).
#include <gtest/gtest.h>

#include <filesystem>

#include "daily/time_weekly.h"
#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/package.h"
#include "server/ez_time.h"
#include "shell/audio_m.h"
#include "tests/daily/daily_fixture.h"
#include "tests/platform/scripted_server.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

using engine::GameObject;
using rebus::TimeWeekly;

// A picture of 16 x 12 pixels at 4 bytes each, 768 bytes of the value 90. The width of 16 is what
// the first test looks for in the loaded sprite.
std::string Jpeg() {
  platform::Image image;
  image.width = 16;
  image.height = 12;
  image.pixels.assign(16 * 12 * 4, 90);
  return platform::EncodeJpeg(image);
}

// The week number is part of both entry names, so week 85 gives "1_85.jpg" and "W_85.xml". The
// answer goes into the XML attribute as it stands, so it must not contain quotes, "<" or "&".
std::string GoodPackage(int week = 85, const std::string& answer = "КОТ") {
  const std::string n = std::to_string(week);
  return platform::BuildPackage({{"1_" + n + ".jpg", Jpeg()},
                                 {"W_" + n + ".xml", "<levels><level body=\"" + answer + "\"/></levels>"}});
}

// Counts how often the component called out to the rest of the game. Building the scene again does
// not reset the counts, so they add up over a whole test.
struct Links {
  int back = 0, coinPanel = 0, offCoinPanel = 0, coinUpdate = 0, solved = 0;
};

class TimeWeeklyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::SetDataDir((dir.Path() / "device").string());
    // A static member outlives the component and the engine, so without this reset a test would
    // start with the value an earlier one left behind.
    TimeWeekly::WeeklyActive = false;
  }

  // Builds the map scene with the weekly component pointed at a storage.
  void OpenMap(const std::string& storage, const std::function<void(engine::PlayerPrefs&)>& store = {}) {
    // The preferences are written before the scene is loaded, so the component finds them from its
    // first frame.
    if (store) store(Prefs());
    GameObject* audio = GameObject::Create("AudioM");
    // The audio object is made before the load and has to survive it.
    engine::DontDestroyOnLoad(audio);
    audio->AddComponent<rebus::AudioM>();
    // `storage` is captured by value because the builder runs later, inside the scene manager,
    // while `this` lets it fill the fixture's pointers.
    engine::SceneManager::Register(2, "MapOfRebus", [this, storage] { Build(storage); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
    Frame();
  }

  // The active flags set here are the starting state that the tests compare with. An object under
  // an inactive parent counts as hidden whatever its own flag says, so opening the game has to
  // switch on "WeeklyRebusGame" as well as the parts inside it.
  void Build(const std::string& storage) {
    GameObject* root = GameObject::Create("Map");
    GameObject* center = GameObject::Create("Center", root);
    GameObject* scroll = GameObject::Create("ScrollableArea", center);
    GameObject* block = GameObject::Create("Stages_0", scroll);
    GameObject::Create("WeeklyActive", block)->SetActive(false);
    GameObject::Create("WeeklyWait", block);
    GameObject::Create("NoInternetTxt", block)->SetActive(false);
    time = GameObject::Create("TimeTxt", block)->AddComponent<engine::TextMesh>();
    game = GameObject::Create("WeeklyRebusGame", center);
    game->SetActive(false);
    GameObject::Create("Loading", game)->SetActive(false);
    GameObject* border = GameObject::Create("Border", game);
    border->SetActive(false);
    picture = GameObject::Create("Picture", border)->AddComponent<engine::SpriteRenderer>();
    GameObject* masks = GameObject::Create("Maskss", border);
    for (int n = 1; n <= 4; ++n) GameObject::Create("Mask" + std::to_string(n), masks);
    GameObject::Create("NoServerWin", game)->SetActive(false);
    GameObject* field = GameObject::Create("TextInputWeek", game);
    field->SetActive(false);
    GameObject::Create("CheckAnswBtn", field)->SetActive(false);
    GameObject::Create("InputBG", field);
    GameObject* box = GameObject::Create("TextBoxStart", field);
    box->AddComponent<engine::BoxCollider>(engine::Vec3(3, 0.6f, 0.2f));
    input = box->AddComponent<engine::TextInput>();
    input->label = GameObject::Create("InputText", box)->AddComponent<engine::TextMesh>();
    GameObject::Create("BackForHint", center)->SetActive(false);
    GameObject* buy = GameObject::Create("BuyPenWin", center);
    buy->SetActive(false);
    // The buying window is both inactive and at zero scale, so opening it takes an activation and
    // a growth to scale 1, which the buying test checks separately.
    buy->transform().SetLocalScale(engine::Vec3(0, 0, 0));
    for (int n = 1; n <= 4; ++n) GameObject::Create("Need" + std::to_string(n), buy);
    GameObject::Create("PensilPrice", buy)->AddComponent<engine::TextMesh>();
    GameObject::Create("SettingBtn", GameObject::Create("TopRight", root));
    GameObject::Create("BackBTN", GameObject::Create("TopLeft", root))->SetActive(false);
    for (const char* name : {"CloudAnim", "NewRebTxt", "Drow", "W_reb", "CongTxt"})
      GameObject::Create(name, root);
    weekly = GameObject::Create("Weekly", root)->AddComponent<TimeWeekly>();
    weekly->storageUrl = storage;
    weekly->packageExtension = ".pkg";
    // The price of one pencil: four missing pencils cost 4 x 50 = 200 coins.
    weekly->PricePecil = 50;
    weekly->Weekly = picture;
    // The callbacks just count, so a test can tell that a call was made, and how many times,
    // without the real menu.
    weekly->links.onBack = [this](bool) { ++links.back; };
    weekly->links.onCoinPanel = [this] { ++links.coinPanel; };
    weekly->links.offCoinPanel = [this] { ++links.offCoinPanel; };
    weekly->links.onCoinUpdate = [this] { ++links.coinUpdate; };
    weekly->links.levelCompleteWeekly = [this] { ++links.solved; };
    mapRoot = root;
  }

  GameObject* Obj(const std::string& path) { return mapRoot->Find(path); }
  // Looks at the whole chain of parents, unlike an object's own flag. The path must name an
  // existing object.
  bool Shown(const std::string& path) { return Obj(path)->activeInHierarchy(); }
  // The device copy of week 85, the week that Week85() stores. The name is appended with no
  // separator in between, so the data directory has to end with one.
  std::string DeviceFile() { return platform::DataDir() + "w_85_0.pkg"; }

  // Opens the weekly rebus and waits until it has a package or its download failed.
  bool Open() {
    // The wait ends in two ways: a package is there and the loading sign is gone, or the failure
    // window is up. Both return true, so a test still has to check which one it got; false means
    // that neither came about in time.
    weekly->LocalLoad();
    return StepUntil([&] {
      return (weekly->contentPackage && !Shown("Center/WeeklyRebusGame/Loading")) ||
             Shown("Center/WeeklyRebusGame/NoServerWin");
    });
  }

  // Besides the week, the stored hour matters: a pencil unlock is kept in "DP" as the value of
  // "H", so DP = 9 means unlocked now.
  static void Week85(engine::PlayerPrefs& prefs) {
    prefs.SetInt("WR", 85);
    prefs.SetInt("H", 9);
    prefs.SetInt("M", 30);
    prefs.SetInt("S", 48);
  }

  refserver_test::TempDir dir;
  // These pointers are filled by Build and belong to the loaded scene. After StopEngine they must
  // not be used until OpenMap has run again.
  GameObject* mapRoot = nullptr;
  GameObject* game = nullptr;
  TimeWeekly* weekly = nullptr;
  engine::TextMesh* time = nullptr;
  engine::SpriteRenderer* picture = nullptr;
  engine::TextInput* input = nullptr;
  Links links;
};

TEST_F(TimeWeeklyTest, AFirstOpeningDownloadsThePackageKeepsItAndLaterRunsOpenTheDeviceCopyOffline) {
  testing_http::ScriptedServer storage;
  const std::string package = GoodPackage();
  // The address is made of the storage URL, "/android/" and the file name, and the 85 in the name
  // comes from the stored "WR".
  storage.Reply("GET", "/storage/android/w_85_0.pkg", 200, package, "application/octet-stream");
  OpenMap(storage.Url("/storage"), Week85);
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());
  EXPECT_EQ(weekly->webPath, storage.Url("/storage/android/w_85_0.pkg"));
  EXPECT_EQ(weekly->localPath, "w_85_0.pkg");
  // Exactly one request; the same count is checked again at the end, after the offline run.
  ASSERT_EQ(storage.Requests().size(), 1u);
  EXPECT_EQ(weekly->WAnswer, "КОТ");
  std::string kept;
  // The kept file has to equal the download byte for byte, since the next run opens it in place of
  // the storage.
  ASSERT_TRUE(platform::ReadWholeFile(DeviceFile(), kept));
  EXPECT_EQ(kept, package);
  EXPECT_EQ(picture->sprite, TimeWeekly::kPictureSprite);
  // The picture is found under a fixed sprite name, and its width of 16 shows that the JPEG from
  // the package was really decoded.
  EXPECT_EQ(engine::Engine::Get().assets().FindSprite(TimeWeekly::kPictureSprite)->width, 16);
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/Border"));
  EXPECT_FALSE(Shown("Center/ScrollableArea"));
  EXPECT_TRUE(Shown("TopLeft/BackBTN"));
  EXPECT_TRUE(Shown("TopRight/SettingBtn"));
  // No pencils and no unlock: the answer field waits behind all four masks.
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/TextInputWeek"));
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(Shown("Center/WeeklyRebusGame/Border/Maskss/Mask" + std::to_string(n)));

  // The next run, without a network: the device copy opens.
  StopEngine();
  StartEngine();
  platform::SetNetworkOverride(false);
  // The network is reported as off and the port has no listener, so a successful opening can only
  // come from the device file.
  OpenMap("http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/storage", Week85);
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Logged("Loaded local bundle - instantiating :: 1_85.jpg"));
  EXPECT_EQ(weekly->WAnswer, "КОТ");
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Loading"));
  EXPECT_TRUE(Shown("TopLeft/BackBTN"));
  EXPECT_EQ(storage.Requests().size(), 1u);
}

TEST_F(TimeWeeklyTest, AMissingPackageShowsTheDownloadFailedWindowAndItsCloseReturnsToTheMap) {
  testing_http::ScriptedServer storage;  // answers every path with 404
  OpenMap(storage.Url("/storage"), Week85);
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/NoServerWin"));
  EXPECT_EQ(weekly->contentPackage, nullptr);
  // The body of a 404 answer must not be kept, or later openings would find a useless device copy.
  EXPECT_FALSE(std::filesystem::exists(DeviceFile()));
  weekly->offNoServerWin();
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/NoServerWin"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Loading"));
  // Closing the window takes the same way back to the map as leaving the game, so onBack is called
  // once.
  EXPECT_EQ(links.back, 1);
  EXPECT_TRUE(Shown("TopRight/SettingBtn"));
  weekly->onCheckAnswerWekly();  // nothing to check: no crash, no solve
  EXPECT_EQ(links.solved, 0);
}

TEST_F(TimeWeeklyTest, ADamagedDeviceCopyIsRemovedAndFetchedAgain) {
  testing_http::ScriptedServer storage;
  OpenMap(storage.Url("/storage"), Week85);
  const std::string good = GoodPackage();
  // Half of the bytes: the file exists but cannot be read as a package.
  ASSERT_TRUE(platform::WriteWholeFile(DeviceFile(), good.substr(0, good.size() / 2)));  // cut short
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());  // the storage has nothing: the window
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/NoServerWin"));
  EXPECT_FALSE(std::filesystem::exists(DeviceFile()));
  // Closes the failure window before the next Open(), whose wait would otherwise be met by the
  // window of the first try.
  weekly->offNoServerWin();

  // The second kind of damage: the package itself can be read but has no "W_85.xml", and so no
  // answer. It has to be replaced like the broken one.
  ASSERT_TRUE(platform::WriteWholeFile(DeviceFile(), platform::BuildPackage({{"1_85.jpg", Jpeg()}})));
  storage.Reply("GET", "/storage/android/w_85_0.pkg", 200, good, "application/octet-stream");
  ASSERT_TRUE(Open());
  EXPECT_EQ(weekly->WAnswer, "КОТ");
  std::string kept;
  ASSERT_TRUE(platform::ReadWholeFile(DeviceFile(), kept));
  EXPECT_EQ(kept, good);
}

TEST_F(TimeWeeklyTest, TheRealStoragesPackageOpensAndIsKeptOnTheDevice) {
  refserver_test::RunningServer server;  // week 85 is the first rebus of its weekly set, ОКНО
  ASSERT_TRUE(server.Start());
  // The real server offers its storage under "/storage", and the component adds the rest of the
  // path as it does with the scripted one.
  OpenMap(server.process.BaseUrl() + "/storage", Week85);
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/NoServerWin"));
  EXPECT_EQ(weekly->WAnswer, "ОКНО");
  EXPECT_TRUE(std::filesystem::exists(DeviceFile()));
  // `server` is a local and is destroyed at the end of this body, before the fixture's TearDown,
  // so the engine is stopped and its connections are dropped first.
  StopEngine();
  DropConnections();
}

// One row of the pencil table. An empty `unlockedAt` means that the "DP" key is absent, which is
// not the same as a stored 0.
struct PencilCase {
  const char* name;
  int pencils;
  std::optional<int> unlockedAt;  // "DP"
  bool unlocked;
  int masksLeft;
};

TEST_F(TimeWeeklyTest, PencilsLiftMasksAndFourUnlockTheFieldForTheHour) {
  testing_http::ScriptedServer storage;
  storage.Reply("GET", "/storage/android/w_85_0.pkg", 200, GoodPackage(), "application/octet-stream");
  // The rows run in order in one scene. Each pencil lifts one mask, so 3 pencils leave 4 - 3 = 1.
  // A "DP" of 4 or 10 differs from the stored hour 9 and unlocks nothing. The last row follows two
  // unlocked ones on purpose-built leftovers: it must bring the masks back and hide the field
  // again.
  const PencilCase cases[] = {
      {"none", 0, std::nullopt, false, 4},
      {"two", 2, std::nullopt, false, 2},
      {"three", 3, 4, false, 1},
      {"four", 4, std::nullopt, true, 0},
      {"unlocked this hour", 0, 9, true, 0},
      {"unlocked in another hour", 0, 10, false, 4},
  };
  OpenMap(storage.Url("/storage"), Week85);
  weekly->onWeeklyActivated();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().SetInt("Pensil", c.pencils);
    if (c.unlockedAt) {
      Prefs().SetInt("DP", *c.unlockedAt);
    } else {
      // Removes the unlock a previous row left, so that the row is judged by its pencils alone.
      Prefs().DeleteKey("DP");
    }
    // Masks lifted in a previous row stay inactive, so they are put back before the next opening.
    for (int n = 1; n <= 4; ++n)
      Obj("Center/WeeklyRebusGame/Border/Maskss/Mask" + std::to_string(n))->SetActive(true);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown("Center/WeeklyRebusGame/TextInputWeek"), c.unlocked);
    EXPECT_EQ(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"), c.unlocked);
    int masks = 0;
    for (int n = 1; n <= 4; ++n)
      masks += Shown("Center/WeeklyRebusGame/Border/Maskss/Mask" + std::to_string(n));
    EXPECT_EQ(masks, c.masksLeft);
    // The fourth pencil turns the set into an unlock: the current hour 9 is stored in "DP" and the
    // pencils are used up.
    if (c.pencils == 4) {
      EXPECT_EQ(Prefs().GetInt("DP"), 9);
      EXPECT_EQ(Prefs().GetInt("Pensil"), 0);
    }
  }
}

TEST_F(TimeWeeklyTest, BuyingTheMissingPencilsCostsTheirPriceOnceAndUnlocksTheField) {
  testing_http::ScriptedServer storage;
  storage.Reply("GET", "/storage/android/w_85_0.pkg", 200, GoodPackage(), "application/octet-stream");
  OpenMap(storage.Url("/storage"), [](engine::PlayerPrefs& prefs) {
    Week85(prefs);
    prefs.SetInt("money", 150);
    prefs.SetInt("Pensil", 0);
  });
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());

  weekly->onBuyPensilWin();
  EXPECT_EQ(links.coinPanel, 1);
  // With no pencils, four are needed, so "Need4" is the picture shown and the price is 4 x 50 =
  // 200.
  EXPECT_TRUE(Shown("Center/BuyPenWin/Need4"));
  EXPECT_FALSE(Shown("Center/BuyPenWin/Need3"));
  EXPECT_EQ(Obj("Center/BuyPenWin/PensilPrice")->GetComponent<engine::TextMesh>()->text, "200");
  // The game is hidden while the buying window is up and has to come back when the window closes.
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame"));
  EXPECT_TRUE(Shown("Center/BackForHint"));
  Advance(0.35);
  EXPECT_FLOAT_EQ(Obj("Center/BuyPenWin")->transform().localScale().x, 1.f);

  // A refused purchase changes nothing: the coins stay, no unlock is stored and the window remains
  // open.
  weekly->onBuyPen();  // 150 coins do not pay 200
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  EXPECT_FALSE(Prefs().HasKey("DP"));
  EXPECT_TRUE(Shown("Center/BuyPenWin"));

  Prefs().SetInt("money", 450);
  weekly->onBuyPen();
  weekly->onBuyPen();  // a second press while the window closes buys nothing more
  // 450 - 200 = 250. If the second press were charged as well, 50 would be left.
  EXPECT_EQ(Prefs().GetInt("money"), 250);
  EXPECT_EQ(Prefs().GetInt("DP"), 9);
  EXPECT_EQ(Prefs().GetInt("Pensil"), 0);
  EXPECT_EQ(links.coinUpdate, 1);
  EXPECT_EQ(links.offCoinPanel, 1);
  // The window shrinks before it is switched off, so its state and that of the game are checked
  // after the animation.
  Advance(0.25);
  EXPECT_FALSE(Shown("Center/BuyPenWin"));
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame"));
  EXPECT_TRUE(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"));
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/Border/Maskss"));
  // The window can be opened again during an unlocked hour, but buying then costs nothing, because
  // "DP" already equals the current hour.
  weekly->onBuyPensilWin();
  weekly->onBuyPen();  // already open for this hour
  EXPECT_EQ(Prefs().GetInt("money"), 250);
}

TEST_F(TimeWeeklyTest, TheAnswerIsCheckedInUpperCase) {
  testing_http::ScriptedServer storage;
  storage.Reply("GET", "/storage/android/w_85_0.pkg", 200, GoodPackage(), "application/octet-stream");
  OpenMap(storage.Url("/storage"), [](engine::PlayerPrefs& prefs) {
    Week85(prefs);
    // Equal to the stored hour, so the answer field is open from the start and no pencils are
    // needed.
    prefs.SetInt("DP", 9);
  });
  weekly->onWeeklyActivated();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Shown("Center/WeeklyRebusGame/TextInputWeek/TextBoxStart/InputText"));

  input->SetText("кит");
  weekly->onCheckAnswerWekly();
  Frame();
  engine::TextMesh* text = input->label;
  // A wrong answer turns the typed text red and plays "wrong"; by 0.85 s later the text has its
  // normal colour again.
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(links.solved, 0);
  const auto& sounds = engine::Engine::Get().audio().history();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().clip, "wrong");
  Advance(0.85);
  EXPECT_EQ(text->color, engine::Color::FromBytes(99, 48, 2));

  // The package holds "КОТ", so the match depends on raising Cyrillic letters to upper case, not
  // just ASCII ones.
  input->SetText("кот");
  weekly->onCheckAnswerWekly();
  EXPECT_EQ(links.solved, 1);
  EXPECT_FALSE(Shown("Center/WeeklyRebusGame/TextInputWeek/CheckAnswBtn"));
}

TEST_F(TimeWeeklyTest, TheBlockActivatesAndCountsDownOnTheSimulatedClock) {
  // This address is never contacted, since the test does not open the weekly rebus.
  OpenMap("http://unused", [](engine::PlayerPrefs& prefs) {
    prefs.SetInt("WR", 90);
    prefs.SetInt("H", 5);
    prefs.SetInt("M", 12);
    prefs.SetInt("S", 30);
  });
  weekly->onWeeklyActive();
  // The steps enclose the delay of activation: at 0.45 s the block still waits, at 0.55 s it is
  // active.
  Advance(0.45);
  EXPECT_FALSE(TimeWeekly::WeeklyActive);
  Advance(0.1);
  EXPECT_TRUE(TimeWeekly::WeeklyActive);
  EXPECT_EQ(weekly->Week, 90);
  // At 19:48:30 the stored parts are 24 - 19 = 5, 60 - 48 = 12 and 60 - 30 = 30. The hour and the
  // minute each lend one to the part below, which leaves 4:11:30.
  EXPECT_EQ(weekly->hour, 4);
  EXPECT_EQ(weekly->minute, 11);  // 19:48:30 leaves 4:11:30
  EXPECT_EQ(weekly->sec, 30);
  EXPECT_TRUE(Shown("Center/ScrollableArea/Stages_0/WeeklyActive"));
  EXPECT_FALSE(Shown("Center/ScrollableArea/Stages_0/WeeklyWait"));
  Advance(1.0);
  EXPECT_EQ(time->text, "04:11:29");
  Advance(31.0);
  // 31 seconds on from 04:11:29 crosses a minute: 29 seconds reach 04:11:00 and two more give
  // 04:10:58.
  EXPECT_EQ(time->text, "04:10:58");
  // After the cancel, three more seconds must leave the label as it was.
  weekly->onCancelTimers();
  Advance(3.0);
  EXPECT_EQ(time->text, "04:10:58");

  // The time service gave up: the block says so.
  rebus::EZ_Time::OnNoInternet.Invoke();
  EXPECT_EQ(time->text, "--. --:--:--");
  EXPECT_TRUE(Shown("Center/ScrollableArea/Stages_0/NoInternetTxt"));
  // Activating the block again also takes the no-internet text away.
  weekly->onWeeklyActive();
  EXPECT_FALSE(Shown("Center/ScrollableArea/Stages_0/NoInternetTxt"));
}

TEST_F(TimeWeeklyTest, TheInGameLabelCountsTheStoredTimeLeft) {
  OpenMap("http://unused", [](engine::PlayerPrefs& prefs) {
    prefs.SetInt("H", 5);
    prefs.SetInt("M", 12);
    prefs.SetInt("S", 30);
  });
  GameObject* label = GameObject::Create("TimerLabel", mapRoot);
  auto* text = label->AddComponent<engine::TextMesh>();
  // The label's text mesh is added before the timer, which writes to the text of the same object.
  label->AddComponent<rebus::TimerInGame>();
  Frame();
  EXPECT_EQ(rebus::TimerInGame::instance, label->GetComponent<rebus::TimerInGame>());
  // The log has the stored parts as they are, 5, 12 and 30, while the label shows them after the
  // borrow as 4, 11 and 30.
  EXPECT_TRUE(Logged("h 5 m 12 s 30"));
  EXPECT_EQ(text->text, "Осталось: 4ч 11м 30с");  // the time left in the day at 19:48:30
  Advance(1.0);
  EXPECT_EQ(text->text, "Осталось: 4ч 11м 29с");
}

}  // namespace
}  // namespace daily_test
