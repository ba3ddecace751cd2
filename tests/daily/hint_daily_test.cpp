// The daily hints against a real rebus-server (today 2021-05-03 "кот", 2021-05-01 "лес").
#include <gtest/gtest.h>

#include "core/new_mode_player_database.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_date_item.h"
#include "daily/game_controller_daily_rebus.h"
#include "daily/hint_daily.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "platform/device.h"
#include "server/server_controller.h"
#include "tests/daily/daily_fixture.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

// The server's temporary directory also holds the device's data directory and, in the restart
// test, the preferences file, so one test's data stays in one place.
class HintDailyTest : public DailySceneTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on a started
  // server.
  void SetUp() override {
    DailySceneTest::SetUp();
    platform::SetDataDir((refserver.dir.Path() / "device").string());
    ASSERT_TRUE(refserver.Start());
  }

  // Opens today's rebus with these coins and free hints (whole word, first letter, letter count).
  void OpenToday(int money, int freeWord, int freeLetter, int freeCount) {
    OpenScene(refserver.process.BaseUrl(), [=](engine::PlayerPrefs& prefs) {
      // With this flag the daily scene goes straight to today's rebus, so no cell has to be
      // clicked as in the restart test.
      prefs.SetInt("shouldOpenDailyRebus", 1);
      prefs.SetInt("money", money);
      // Written as the JSON text the game stores: OpenToday(0, 1, 3, 3) gives
      // {"hint1":1,"hint2":3,"hint3":3}.
      prefs.SetString("freeHints", R"({"hint1":)" + std::to_string(freeWord) + R"(,"hint2":)" +
                                       std::to_string(freeLetter) + R"(,"hint3":)" +
                                       std::to_string(freeCount) + "}");
    });
    ASSERT_TRUE(WaitForLogin());
    ASSERT_TRUE(WaitForRebus());
    Frame();
  }

  // The name has to be "WholeWord", "FirstLetter" or "LetterCount", as the found object is used
  // directly.
  engine::Button* HintButton(const char* name) {
    return scene.Obj("Center/MainScreen/HintPanel/" + std::string(name))->GetComponent<engine::Button>();
  }
  float LookAlpha(const char* name) {
    return scene.Obj("Center/MainScreen/HintPanel/" + std::string(name) + "/Look")
        ->GetComponent<engine::SpriteRenderer>()
        ->color.a;
  }
  // Reads the object's own flag, not its visibility on screen, so a label counts as shown even
  // while the panel is scaled to zero.
  bool Shown(const std::string& path) {
    return scene.Obj("Center/MainScreen/HintPanel/" + path)->activeSelf();
  }

  refserver_test::RunningServer refserver;
};

TEST_F(HintDailyTest, PaidHintsCostCoinsUntilThePlayerCannotPay) {
  OpenToday(120, 0, 0, 0);
  // No free hints: every button shows its price and coin.
  EXPECT_TRUE(Shown("FirstLetter/Price"));
  EXPECT_FALSE(Shown("FirstLetter/Free"));

  scene.controller->ShowHintPanel();
  HintButton("FirstLetter")->Click();
  // The first letter costs 100 coins: 120 - 100 = 20.
  EXPECT_EQ(Prefs().GetInt("money"), 20);
  EXPECT_EQ(scene.input->text(), "К");  // in capitals, as the keyboard types
  EXPECT_FALSE(HintButton("FirstLetter")->interactable);
  EXPECT_FLOAT_EQ(LookAlpha("FirstLetter"), 0.4f);
  EXPECT_TRUE(HintButton("WholeWord")->interactable);
  // Hints used are recorded per day under a key that ends in the date, with one 0/1 flag for each
  // hint.
  EXPECT_EQ(Prefs().GetString("dailyModeHintOnDay_2021-05-03"),
            R"({"dateOfRebus":"2021-05-03","hintWhatsDrawn":0,"hintFirstLetter":1,"hint3Bought":0})");
  EXPECT_EQ(Prefs().GetString("freeHints"), R"({"hint1":0,"hint2":0,"hint3":0})");
  Advance(0.5);
  EXPECT_EQ(scene.controller->hintPanel->transform().localScale().x, 0.f);  // the panel closed

  // The whole word costs 350: with 20 coins the panel only closes.
  scene.controller->ShowHintPanel();
  // Lets the panel finish opening, so that the zero scale checked below comes from the click and
  // not from a panel that had never opened.
  Advance(0.5);
  HintButton("WholeWord")->Click();
  Advance(0.5);
  EXPECT_EQ(Prefs().GetInt("money"), 20);
  EXPECT_EQ(scene.controller->hintPanel->transform().localScale().x, 0.f);
  EXPECT_TRUE(scene.controller->rebusOpen());
  EXPECT_FALSE(Logged("yeah right!"));
  EXPECT_EQ(Prefs().GetString("dailyModeHintOnDay_2021-05-03"),
            R"({"dateOfRebus":"2021-05-03","hintWhatsDrawn":0,"hintFirstLetter":1,"hint3Bought":0})");
}

TEST_F(HintDailyTest, AFreeWholeWordSolvesTheRebusAFifthOfASecondLater) {
  OpenToday(0, 1, 3, 3);
  EXPECT_TRUE(Shown("WholeWord/Free"));
  EXPECT_FALSE(Shown("WholeWord/Price"));
  HintButton("WholeWord")->Click();
  // The whole word appears in lower case, unlike the capital that the first-letter hint types.
  EXPECT_EQ(scene.input->text(), "кот");
  EXPECT_EQ(Prefs().GetString("freeHints"), R"({"hint1":0,"hint2":3,"hint3":3})");
  EXPECT_EQ(Prefs().GetInt("money"), 0);
  EXPECT_TRUE(Shown("WholeWord/Price"));  // no free one left
  // The two steps enclose the delay of 0.2 s: at 0.15 s the rebus is still unsolved, at 0.25 s it
  // is solved.
  Advance(0.15);
  EXPECT_FALSE(Logged("yeah right!"));
  Advance(0.1);
  EXPECT_TRUE(Logged("yeah right!"));
  EXPECT_EQ(Prefs().GetInt("currentDayDailyDone"), 1);
}

TEST_F(HintDailyTest, AFreeLetterCountShowsTheBubbleThenSpendsTheHint) {
  OpenToday(0, 0, 0, 2);
  HintButton("LetterCount")->Click();
  engine::TextMesh* bubble = scene.hints->hint3Text;
  EXPECT_TRUE(scene.hints->hint3GO->activeSelf());
  // "кот" is 3 letters but 6 bytes in UTF-8, so this text also proves that letters are counted and
  // not bytes.
  EXPECT_EQ(bubble->text, "у этого ребуса ответ состоит из  3  букв");
  EXPECT_EQ(Prefs().GetString("freeHints"), R"({"hint1":0,"hint2":0,"hint3":1})");
  EXPECT_TRUE(Logged("Daily answer is кот"));
  Advance(1.0);
  // After one second the bubble is still growing; after 2.1 s in total it has reached its final
  // scale of 0.9.
  EXPECT_GT(bubble->transform().localScale().x, 0.1f);
  EXPECT_LT(bubble->transform().localScale().x, 0.9f);
  Advance(1.1);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.9f);
  // Back to the calendar removes it.
  scene.controller->ShowCalendar();
  EXPECT_FALSE(scene.hints->hint3GO->activeSelf());
  EXPECT_EQ(bubble->text, "");
}

TEST_F(HintDailyTest, HintsOfADayAreKeptAcrossARestart) {
  const std::string store = (refserver.dir.Path() / "prefs.sqlite").string();
  // Restarts the engine on a named preferences file, so that the second run below can open the
  // same one.
  StopEngine();
  StartEngine(store);
  OpenScene(refserver.process.BaseUrl(), [](engine::PlayerPrefs& prefs) {
    prefs.SetInt("currentDayDailyDone", 1);
    prefs.SetInt("money", 500);
    prefs.SetString("freeHints", R"({"hint1":0,"hint2":0,"hint3":0})");
  });
  ASSERT_TRUE(WaitForLogin());
  scene.Cell(1)->OnDateItemClick();
  scene.calendar->OnDateItemClick();
  ASSERT_TRUE(WaitForRebus());
  HintButton("FirstLetter")->Click();
  EXPECT_EQ(scene.input->text(), "Л");
  // 500 - 100 = 400, which the second run must find unchanged.
  EXPECT_EQ(Prefs().GetInt("money"), 400);

  // The game is closed and started again on the same device.
  StopEngine();
  StartEngine(store);
  // No preferences are set this time, so the letter, the disabled button and the coins can only
  // come from the stored file.
  OpenScene(refserver.process.BaseUrl());
  ASSERT_TRUE(WaitForLogin());
  scene.Cell(1)->OnDateItemClick();
  scene.calendar->OnDateItemClick();
  ASSERT_TRUE(WaitForRebus());
  EXPECT_EQ(scene.input->text(), "Л");
  EXPECT_FALSE(HintButton("FirstLetter")->interactable);
  // Click returns false on a button that is not interactable, and the balance below shows that the
  // restored hint is not paid for twice.
  EXPECT_FALSE(HintButton("FirstLetter")->Click());
  EXPECT_TRUE(HintButton("LetterCount")->interactable);
  EXPECT_EQ(Prefs().GetInt("money"), 400);
  // Another day has hints of its own.
  scene.controller->ShowCalendar();
  scene.Cell(2)->OnDateItemClick();
  scene.calendar->OnDateItemClick();
  ASSERT_TRUE(WaitForRebus());
  EXPECT_EQ(scene.input->text(), "");
  EXPECT_TRUE(HintButton("FirstLetter")->interactable);
}

}  // namespace
}  // namespace daily_test
