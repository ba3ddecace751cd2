/*
 * Runs the player object, the reset dialog and the coin counter inside a headless engine and
 * checks what they leave in the preference store and on screen. The fixture installs the store,
 * registers two scenes and loads the menu; tests then add components, write preferences, step
 * frames or quit. Store writes show in the counter at once, while LoadScene takes effect only when
 * a frame is run, so tests of scene changes must call Frames before looking at the active scene.
 * The last test uses a real file instead, to check that coin writes are flushed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "core/coin_spender.h"
#include "core/coins.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "core/reset_progress.h"
#include "core/wallet.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"

namespace rebus {
namespace {

using engine::GameObject;
using engine::SceneManager;
using Value = engine::PlayerPrefs::Value;

// An engine with an in-memory store, a loading scene 0 (counting its builds) and a menu scene 1 loaded.
class CoreSceneTest : public ::testing::Test {
 protected:
  // The store goes in before any scene is built or component added, because the components under
  // test work on it. LoadSceneNow builds the menu at once, so MenuRoot exists when the test body
  // starts.
  void SetUp() override {
    e.SetPrefs(engine::PlayerPrefs::Open(""));
    SceneManager::Register(0, "Loading", [this] { ++loadingBuilds; });
    SceneManager::Register(1, "Menu", [] { GameObject::Create("MenuRoot"); });
    SceneManager::LoadSceneNow(1);
  }
  engine::PlayerPrefs& prefs() { return *e.prefs(); }

  // The persistent player object with the database and PlayerInfo.
  GameObject* MakePlayer(std::function<void()> startLogin = nullptr) {
    // The database goes on first: PlayerInfo is not handed it, yet info->database is expected to
    // point to it as soon as the player is built.
    GameObject* player = GameObject::Create("PlayerInfo");
    database = player->AddComponent<NewModePlayerDatabase>();
    info = player->AddComponent<PlayerInfo>(std::move(startLogin));
    return player;
  }

  // Must stay above h, which is built from a reference to it; members are destroyed in reverse
  // order, so h goes first.
  engine::Engine e;
  engine::HeadlessBackend h{e};
  int loadingBuilds = 0;
  NewModePlayerDatabase* database = nullptr;
  PlayerInfo* info = nullptr;
};

TEST_F(CoreSceneTest, PlayerObjectSurvivesSceneLoadsAndStartsTheLoginOnce) {
  int logins = 0;
  GameObject* player = MakePlayer([&] { ++logins; });
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(info->database, database);
  EXPECT_TRUE(player->persistent());

  ASSERT_TRUE(SceneManager::LoadScene(0));
  // Loads scene 0 and runs one frame more, so that a login started late by the new scene would
  // still be counted.
  h.Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(engine::FindObject("PlayerInfo"), player);
  // The menu's own object is gone, which shows that the load really cleared the old scene and that
  // the player was kept because it is persistent.
  EXPECT_EQ(engine::FindObject("MenuRoot"), nullptr);
  EXPECT_EQ(logins, 1);
}

TEST_F(CoreSceneTest, QuittingClearsThePopUpFlag) {
  MakePlayer();
  database->SetDailyRebusPopUpState();
  e.Quit();
  // The default of -1 tells a stored 0 from a missing key: quitting has to write the flag, not
  // delete it.
  EXPECT_EQ(prefs().GetInt("menuBrainWasShown", -1), 0);
}

TEST_F(CoreSceneTest, DisabledPlayerInfoLeavesThePopUpFlagOnQuit) {
  MakePlayer();
  // Disabling takes the quit handler away, so the flag set below stays at 1 through the quit.
  info->SetEnabled(false);
  EXPECT_FALSE(info->quitHandlerRegistered());
  database->SetDailyRebusPopUpState();
  e.Quit();
  EXPECT_EQ(prefs().GetInt("menuBrainWasShown"), 1);
}

TEST_F(CoreSceneTest, ResetKeepsCoinsAndRewardDayThenLoadsTheLoadingScene) {
  MakePlayer();
  // Of these keys only money keeps its place. The value of D comes out under DailyD, while
  // LastStage and UserCreated must vanish.
  prefs().SetInt("money", 750);
  prefs().SetInt("D", 12);
  prefs().SetInt("LastStage", 3);
  prefs().SetInt("UserCreated", 1);
  // Fills the in-memory box list, so that the check after the reset can see it being dropped.
  database->GetAllOpenedBoxes(2);

  GameObject* settings = GameObject::Create("Settings");
  GameObject* dialog = GameObject::Create("ResetDialog");
  // The dialog starts hidden and the settings visible, because showing and hiding swap the two.
  dialog->SetActive(false);
  auto* reset = GameObject::Create("Reset")->AddComponent<ResetProgress>();
  reset->resetProgressWindow = dialog;
  reset->settingsPanel = settings;

  reset->ShowResetProgressWindow();
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_TRUE(reset->opened);
  reset->HideResetProgressWindow();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(reset->opened);

  reset->ClearAllPlayerData();
  // Comparing the whole store, in key order, also catches any key that the reset should have
  // removed.
  const std::vector<std::pair<std::string, Value>> expected{
      {"DailyD", Value(12)}, {"money", Value(750)}, {"reset", Value(1)}};
  EXPECT_EQ(prefs().All(), expected);
  EXPECT_FALSE(database->newModeSaves.has_value());
  EXPECT_EQ(loadingBuilds, 0);  // the load happens at the end of the frame
  h.Frames(1);
  EXPECT_EQ(loadingBuilds, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  // Checked again after the frame, since the scene load must not change what the reset left in the
  // store.
  EXPECT_EQ(prefs().All(), expected);
}

TEST_F(CoreSceneTest, FullWipeLoadsTheLoadingSceneWithAHundredCoins) {
  MakePlayer();
  prefs().SetInt("money", 750);
  // The full wipe drops even the reward day and replaces the 750 coins by 100, unlike the reset
  // above.
  prefs().SetInt("DailyD", 12);
  auto* reset = GameObject::Create("Reset")->AddComponent<ResetProgress>();
  reset->TestClearAll();
  h.Frames(1);
  const std::vector<std::pair<std::string, Value>> expected{{"money", Value(100)}, {"reset", Value(1)}};
  EXPECT_EQ(prefs().All(), expected);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(CoreSceneTest, CoinCounterShowsAndWritesTheStoredCoins) {
  // Written before the counter exists, so the first checks show that it reads the stored coins
  // when it is added.
  prefs().SetInt("money", 250);
  GameObject* counter = GameObject::Create("Coins");
  auto* text = counter->AddComponent<engine::TextMesh>();
  auto* coins = counter->AddComponent<Coins>();
  EXPECT_EQ(coins->coinsCurrent, 250);
  EXPECT_EQ(text->text, "250");

  // Any write of the coins shows at once, whoever makes it.
  prefs().SetInt("money", 90);
  EXPECT_EQ(text->text, "90");
  wallet::TrySpend(prefs(), 30);
  EXPECT_EQ(text->text, "60");
  // A write to another key leaves the counter alone; the grant then brings 60 + 30 = 90.
  prefs().SetInt("other", 5);
  wallet::Grant(prefs(), 30);
  EXPECT_EQ(text->text, "90");

  coins->AddCoins(15);
  EXPECT_EQ(coins->coinsCurrent, 105);
  EXPECT_EQ(prefs().GetInt("money"), 105);
  // 105 - 200 would be -95, and the stored amount stops at 0. The next call adds 105 to that 0.
  coins->AddCoins(-200);
  EXPECT_EQ(prefs().GetInt("money"), 0) << "never below zero";
  coins->AddCoins(105);

  // The argument is the new total, not a change: 105 becomes 70.
  coins->SaveCurrentCoinsAmount(70);
  EXPECT_EQ(prefs().GetInt("money"), 70);
  EXPECT_EQ(text->text, "70");

  // Despite the name, the argument is the amount left and not the amount taken: 70 coins become
  // 40, not 30.
  coins->AcceptCoinsCanBeRemoved(40);
  EXPECT_EQ(prefs().GetInt("money"), 40);
  EXPECT_EQ(coins->coinsCurrent, 40);
  coins->DisplayCoins();
  EXPECT_EQ(text->text, "40");

  // A disabled counter does not listen; enabling reads the key again.
  counter->SetActive(false);
  // Written while the counter is inactive, so the text stays at 40 until activation reads the 12.
  prefs().SetInt("money", 12);
  EXPECT_EQ(text->text, "40");
  counter->SetActive(true);
  EXPECT_EQ(text->text, "12");
}

TEST_F(CoreSceneTest, CoinSpenderComparesWithTheCounter) {
  prefs().SetInt("money", 50);
  GameObject* counter = GameObject::Create("Coins");
  counter->AddComponent<engine::TextMesh>();
  counter->AddComponent<Coins>();
  auto* spender = counter->AddComponent<CoinSpender>();
  struct Case {
    int price;
    bool can;
  };
  // A price equal to the 50 coins can still be paid; 51 is the first that cannot.
  for (Case c : {Case{0, true}, Case{49, true}, Case{50, true}, Case{51, false}, Case{1000, false}}) {
    EXPECT_EQ(spender->CanRemoveCoins(c.price), c.can) << c.price;
  }
  // Without a Coins component on the same object the answer is no, even for a price of 0.
  auto* lonely = GameObject::Create("NoCounter")->AddComponent<CoinSpender>();
  EXPECT_FALSE(lonely->CanRemoveCoins(0));
}

// The coin writes reach the disk: a second store on the same file sees them.
TEST(CoinsFlushTest, CoinWritesAreFlushed) {
  // The process id keeps test runs that go on at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("rebus_coins_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  {
    engine::Engine e;
    e.SetPrefs(engine::PlayerPrefs::Open(path));
    // This counter has no TextMesh, and the coin writes must work without one.
    auto* coins = GameObject::Create("Coins")->AddComponent<Coins>();
    coins->AddCoins(30);
    // The second store is opened while the first is still in use, so it can only see what the call
    // has already flushed.
    EXPECT_EQ(engine::PlayerPrefs::Open(path)->GetInt("money"), 30);
    coins->SaveCurrentCoinsAmount(7);
    EXPECT_EQ(engine::PlayerPrefs::Open(path)->GetInt("money"), 7);
    coins->AcceptCoinsCanBeRemoved(3);
    EXPECT_EQ(engine::PlayerPrefs::Open(path)->GetInt("money"), 3);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rebus
