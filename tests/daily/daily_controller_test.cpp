// The daily rebus against a real rebus-server whose clock starts at 2021-05-03 14:30:12 UTC; the device is
// at UTC+3, so today is 2021-05-03 for both. The fixture's daily set gives 2021-05-03 "кот", 2021-05-01
// "лес" and 2021-05-02 "дом".
#include <gtest/gtest.h>

#include <fstream>

#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_date_item.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "server/server_controller.h"
#include "tests/daily/daily_fixture.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

using rebus::rebusSolutionTypes;

class DailyControllerTest : public DailySceneTest {
 protected:
  // Base setup runs first because it pins the clock, zone and network and starts the engine. The
  // server is started afterwards, so by the time a test opens the scene its address can be asked
  // for.
  void SetUp() override {
    DailySceneTest::SetUp();
    platform::SetDataDir((refserver.dir.Path() / "device").string());
    ASSERT_TRUE(refserver.Start());
  }

  // The requests the server has logged with that method and path.
  std::vector<nlohmann::json> Requests(const std::string& method, const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(refserver.requestLog);
    for (std::string line; std::getline(in, line);) {
      auto json = refserver_test::Json(line);
      if (json.value("method", "") == method && json.value("path", "") == path) out.push_back(json);
    }
    return out;
  }

  // Opens the scene on today's rebus (as the menu's daily button leaves the store).
  void OpenToday(int money = 100) {
    OpenScene(refserver.process.BaseUrl(), [money](engine::PlayerPrefs& prefs) {
      prefs.SetInt("shouldOpenDailyRebus", 1);
      prefs.SetInt("money", money);
    });
  }

  // Chooses a day of the shown month on the calendar and presses Play.
  void PlayDay(int day) {
    // A failed assertion here leaves only this helper, not the calling test. It still keeps the
    // next line from using a null cell.
    ASSERT_NE(scene.Cell(day), nullptr);
    scene.Cell(day)->OnDateItemClick();
    // The Play button follows the choice at the next fixed step (0.02 s), which a single frame of 1/60 s
    // does not always hold: two frames always do.
    Advance(2.0 / 60);
    // The handler below is called directly, so nothing but this check proves that a player could
    // have pressed the button.
    ASSERT_TRUE(scene.calendar->btnOfPlay->activeSelf());
    // The cell and the calendar both have a method of this name: the cell's makes the choice, the
    // calendar's starts the chosen day. Calling them in the other order would play without a
    // choice.
    scene.calendar->OnDateItemClick();
  }

  refserver_test::RunningServer refserver;
};

TEST_F(DailyControllerTest, TodaysRebusIsShownThenAWrongAnswerShakesAndChangesNothing) {
  OpenToday();
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  EXPECT_EQ(scene.controller->Answer, "кот");
  EXPECT_TRUE(scene.Obj("Center/MainScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/CalendarScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/MainScreen/Loading")->activeSelf());
  EXPECT_EQ(scene.controller->WeklySprite->sprite, rebus::GameControllerDailyRebus::kPictureSprite);
  EXPECT_TRUE(scene.Obj("Center/MainScreen/InputObjects/CheckBtn")->activeSelf());
  EXPECT_TRUE(scene.Obj("Buttons/BackToCalendar")->activeSelf());
  EXPECT_FALSE(scene.Obj("Buttons/BackToMenu")->activeSelf());
  // The rebus came with the token the login handed out.
  auto asked = Requests("GET", "/rebuses/daily");
  // Exactly one request: a second fetch of the same rebus would fail here as well as a missing
  // one.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("status", 0), 200);

  Answer("кот ");  // a trailing blank is not the answer
  EXPECT_TRUE(Logged("noooo bad!"));
  Frame();
  engine::TextMesh* text = scene.controller->inputText;
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
  // 0.35 s is 21 frames, enough for the red of the wrong answer to give way to the normal brown.
  Advance(0.35);
  EXPECT_EQ(text->color, engine::Color::FromBytes(99, 48, 2));
  EXPECT_EQ(Prefs().GetInt("currentDayDailyDone"), 0);
  // Real time, not game time, has to pass here: a report sent by mistake would need it to reach
  // the server's log. Without the wait the empty list below would prove nothing.
  StepForMs(100);
  EXPECT_TRUE(Requests("POST", "/rebuses/daily/guess").empty());
  // The rebus stays open, so a wrong answer does not use up the player's try.
  EXPECT_TRUE(scene.controller->rebusOpen());
}

TEST_F(DailyControllerTest, SolvingTodayReportsItPaysFiftyOnceAndTheNextVisitShowsTheCalendar) {
  OpenToday(100);
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  // Upper case is accepted for "кот", so the comparison ignores case for Cyrillic letters too.
  Answer("КОТ");
  EXPECT_TRUE(Logged("yeah right!"));
  // No frame runs between the answer and these three checks, so the marks must be stored by the
  // check itself and not by the later animation. The keys are compared as spelled in the store.
  EXPECT_EQ(Prefs().GetInt("currentDayDailyDone"), 1);
  EXPECT_EQ(Prefs().GetInt("shouldOpenDailyRebus"), 0);
  EXPECT_EQ(Prefs().GetInt("calenarBrainWasShown"), 1);

  // The report carries the server's answer, the token and the zone.
  ASSERT_TRUE(StepUntil([&] { return !Requests("POST", "/rebuses/daily/guess").empty(); }));
  // Taking the front element is valid only because the wait above has ended with at least one
  // logged report.
  auto report = Requests("POST", "/rebuses/daily/guess").front();
  EXPECT_EQ(report.value("status", 0), 200);
  EXPECT_EQ(report.at("headers").value("Authorization", ""), "Bearer ***");
  // The zone is 180 minutes, so 180 / 60 = 3, written with two digits.
  EXPECT_EQ(report.at("headers").value("zoneOffsetInHours", ""), "03");
  EXPECT_EQ(report.at("headers").value("Content-Type", ""), "application/json");
  EXPECT_EQ(report.value("body", ""), R"({"rebusWord":"кот"})");

  // The result window drops in over 1 s; the coins come 2.1 s after the solve, not before.
  const double solvedAt = engine::Time::time();
  while (engine::Time::time() - solvedAt < 2.0) Frame();
  EXPECT_EQ(scene.controller->levelComplite->transform().localPosition().y, 0.f);
  EXPECT_EQ(scene.controller->CoinTxt->text, "+50");
  EXPECT_EQ(Prefs().GetInt("money"), 100);
  Advance(0.2);
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  EXPECT_TRUE(Logged("we add balance 50"));
  EXPECT_EQ(scene.Obj("Balance")->GetComponent<engine::TextMesh>()->text, "150");
  // Events() returns a copy, so both ends of the search below must come from one stored result.
  // Two separate calls would give iterators into different vectors.
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "User_done_daily_rebus"), events.end());
  // The event name carries the date with a two-digit year, 21-05-03, unlike the full form used in
  // the request paths.
  EXPECT_NE(std::find(events.begin(), events.end(), "User_completed_daily_rebus_21-05-03"), events.end());

  // The window leaves and the calendar follows.
  Advance(4.0);
  EXPECT_TRUE(scene.controller->calendarOpened);
  EXPECT_TRUE(scene.Obj("Center/CalendarScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/MainScreen")->activeSelf());
  EXPECT_TRUE(scene.Obj("Buttons/BackToMenu")->activeSelf());

  // Reopening the daily scene shows the calendar with today solved.
  ReloadScene();
  EXPECT_TRUE(scene.controller->calendarOpened);
  EXPECT_TRUE(scene.Obj("Center/CalendarScreen")->activeSelf());
  // The cell is polled, not checked at once, because its solved state is not expected to be there
  // in the first frames after the reload.
  ASSERT_TRUE(StepUntil([&] { return scene.Cell(3)->solutionType == rebusSolutionTypes::DONE; }));
  EXPECT_TRUE(scene.Cell(3)->doneMissedSprite->gameObject().activeSelf());
  EXPECT_TRUE(scene.Cell(3)->todayMark->activeSelf());
  // Showing today as solved must not pay again: the balance is still 100 + 50.
  EXPECT_EQ(Prefs().GetInt("money"), 150);
}

TEST_F(DailyControllerTest, TodaysRebusSolvedAgainEarnsNothingMore) {
  // The store says today's rebus waits (its first report never arrived) although it was paid.
  OpenScene(refserver.process.BaseUrl(), [](engine::PlayerPrefs& prefs) {
    prefs.SetInt("shouldOpenDailyRebus", 1);
    prefs.SetInt("money", 150);
    // The stored date equals today's, 2021-05-03, and that is what holds back the coins although
    // the other keys say the rebus is still to be solved.
    prefs.SetString(rebus::keys::kDailyCoinsPaidOn, "2021-05-03");
  });
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  Answer("кот");
  // 2.2 s is just past the 2.1 s at which a first solve would be paid, so an unwanted payment
  // would show in the next check.
  Advance(2.2);
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  EXPECT_TRUE(Logged("no price for winn"));
}

TEST_F(DailyControllerTest, APastDayPlayedFromTheCalendarIsReportedUnderItsDateWithoutCoins) {
  OpenScene(refserver.process.BaseUrl(), [](engine::PlayerPrefs& prefs) {
    // With today marked done and no request to open it, the scene starts on the calendar.
    prefs.SetInt("currentDayDailyDone", 1);
    prefs.SetInt("money", 100);
  });
  ASSERT_TRUE(WaitForLogin());
  EXPECT_TRUE(scene.controller->calendarOpened);
  ASSERT_TRUE(StepUntil([&] { return !Requests("GET", "/calendar").empty(); }));
  PlayDay(1);
  // PlayDay runs no frame after pressing Play, so the date and the switch of screens must be set
  // within that call.
  EXPECT_EQ(scene.controller->dateOfRebus, "2021-05-01");
  EXPECT_FALSE(scene.controller->calendarOpened);
  EXPECT_TRUE(scene.Obj("Center/MainScreen")->activeSelf());
  ASSERT_TRUE(WaitForRebus());
  EXPECT_EQ(scene.controller->Answer, "лес");
  ASSERT_EQ(Requests("GET", "/calendar/2021-05-01").size(), 1u);

  Answer("Лес");
  ASSERT_TRUE(StepUntil([&] { return !Requests("POST", "/calendar/2021-05-01").empty(); }));
  auto report = Requests("POST", "/calendar/2021-05-01").front();
  EXPECT_EQ(report.value("status", 0), 200);
  EXPECT_EQ(report.at("headers").value("Authorization", ""), "Bearer ***");
  EXPECT_EQ(report.at("headers").value("zoneOffsetInHours", ""), "03");
  EXPECT_EQ(report.value("body", ""), R"({"rebusWord":"лес"})");
  // A past day is reported only under its own path. A report to today's address would mark the
  // wrong day.
  EXPECT_TRUE(Requests("POST", "/rebuses/daily/guess").empty());
  Advance(2.2);
  EXPECT_EQ(Prefs().GetInt("money"), 100);
  EXPECT_TRUE(Logged("no price for winn"));
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "User_done_daily_rebus_by_date"), events.end());
  // Hint use is kept under a key for each date. No hint was taken, so the counters are 0, and the
  // text is compared as a whole, including the order of its fields.
  EXPECT_EQ(Prefs().GetString("dailyModeHintOnDay_2021-05-01"),
            R"({"dateOfRebus":"2021-05-01","hintWhatsDrawn":0,"hintFirstLetter":0,"hint3Bought":0})");

  // Back on the calendar the day shows solved.
  Advance(3.6);
  EXPECT_TRUE(scene.controller->calendarOpened);
  ASSERT_TRUE(StepUntil([&] { return scene.Cell(1)->solutionType == rebusSolutionTypes::DONE; }));
}

TEST_F(DailyControllerTest, ASolvedPastDayIsShownSolvedAndCannotBeAnswered) {
  OpenScene(refserver.process.BaseUrl(),
            [](engine::PlayerPrefs& prefs) { prefs.SetInt("currentDayDailyDone", 1); });
  ASSERT_TRUE(WaitForLogin());
  auto client = refserver.Client();
  // The day is solved past the game, with the player's own token, so the scene can learn of it
  // only from the server. This must come after the login, which supplies the token, and before the
  // day is opened.
  auto res = client->Post("/calendar/2021-05-02", refserver_test::Bearer(server->access_token),
                          R"({"rebusWord":"дом"})", "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  PlayDay(2);
  // WaitForRebus is not used because it waits for a rebus that can be answered. StepUntil tests
  // its condition before the first frame, so this relies on the indicator being shown already when
  // PlayDay returns.
  ASSERT_TRUE(StepUntil([&] { return !scene.controller->loading->activeSelf(); }));
  EXPECT_TRUE(scene.controller->isDone);
  EXPECT_FALSE(scene.input->interactable);
  EXPECT_TRUE(scene.input->placeholder->activeSelf());
  EXPECT_EQ(scene.input->placeholder->GetComponent<engine::TextMesh>()->text, "дом");
  EXPECT_FALSE(scene.Obj("Center/MainScreen/InputObjects/CheckBtn")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/MainScreen/InputObjects/HintBtn")->activeSelf());
  // The check button is hidden, so the call goes to the controller directly to show that it
  // refuses by itself.
  scene.controller->CheckAnswer();
  EXPECT_FALSE(Logged("yeah right!"));
}

TEST_F(DailyControllerTest, BackFromARebusShowsTheCalendarAndALateReplyDoesNotReopenIt) {
  OpenToday();
  ASSERT_TRUE(WaitForLogin());
  // Back before the rebus has arrived.
  scene.controller->ShowCalendar();
  EXPECT_TRUE(scene.controller->calendarOpened);
  // 300 ms of real time let the reply come in while the calendar is shown.
  StepForMs(300);
  EXPECT_FALSE(scene.controller->rebusOpen());
  EXPECT_TRUE(scene.Obj("Center/CalendarScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/MainScreen")->activeSelf());
  // The right word is used on purpose: it must have no effect once the rebus has been left.
  Answer("кот");
  EXPECT_FALSE(Logged("yeah right!"));
}

}  // namespace
}  // namespace daily_test

namespace daily_test {
namespace {

TEST_F(DailyControllerTest, LeavingDuringTheResultWindowKeepsTheCoins) {
  OpenToday(100);
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  Answer("кот");
  // One second is short of the 2.1 s payment, so the coins are still owed when the scene is left.
  Advance(1.0);
  EXPECT_FALSE(engine::Engine::Get().input().touchEnabled());
  ASSERT_TRUE(engine::SceneManager::LoadScene(1));  // the back key to the menu
  Frame();
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  // Touch is switched off on the engine, which outlives the scene. If leaving did not switch it on
  // again, the menu would not react.
  EXPECT_TRUE(engine::Engine::Get().input().touchEnabled());
}

TEST_F(DailyControllerTest, ADayOpenedRightAfterASolveStaysOpenAndTodayIsStillPaid) {
  OpenToday(100);
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  Answer("кот");
  Advance(0.5);
  scene.controller->ShowCalendar();  // back at once
  PlayDay(1);
  ASSERT_TRUE(WaitForRebus());
  // Six more seconds cover both delayed steps of the first solve, the payment and the return to
  // the calendar. Only the payment may still happen; the return would close the day just opened.
  Advance(6.0);
  EXPECT_EQ(Prefs().GetInt("money"), 150);
  EXPECT_TRUE(scene.controller->rebusOpen());
  EXPECT_EQ(scene.controller->dateOfRebus, "2021-05-01");
  EXPECT_TRUE(scene.Obj("Center/MainScreen")->activeSelf());
}

}  // namespace
}  // namespace daily_test
