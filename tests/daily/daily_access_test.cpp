// Daily access and connection loss: the locked-mode explanation, the done marks, the midnight countdown,
// and the daily connection-lost panel with its retries against a real rebus-server.
#include <gtest/gtest.h>

#include <fstream>

#include "core/new_mode_player_database.h"
#include "daily/calendar_date_item.h"
#include "daily/connection_lost_daily.h"
#include "daily/daily_not_unlocked.h"
#include "daily/daily_rebus_switcher.h"
#include "daily/daily_reports.h"
#include "daily/daily_timer.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "server/login_user.h"
#include "server/server_controller.h"
#include "tests/daily/daily_fixture.h"
#include "tests/platform/scripted_server.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

using engine::GameObject;

// ---- The menu's pieces ----

class DailyMenuPartsTest : public EngineTest {};

TEST_F(DailyMenuPartsTest, TheLockedButtonTypesItsExplanationAndHidesItAgain) {
  GameObject* root = GameObject::Create("Menu");
  auto* explanation = root->AddComponent<rebus::DailyNotUnlocked>();
  explanation->dailyNotUnlockedText = GameObject::Create("Text", root)->AddComponent<engine::TextMesh>();
  explanation->dailyNotUnlockedSprite =
      GameObject::Create("Back", root)->AddComponent<engine::SpriteRenderer>();
  // The blocker starts inactive, so finding it active later proves that showing the text switched
  // it on.
  explanation->blockingCollider = GameObject::Create("Blocker", root);
  explanation->blockingCollider->SetActive(false);
  Frame();

  explanation->ShowNotUnlockedText();
  EXPECT_TRUE(explanation->opened);
  EXPECT_TRUE(explanation->blockingCollider->activeSelf());
  engine::TextMesh* text = explanation->dailyNotUnlockedText;
  // At 0.02 s a character, about 25 of the 40 characters are out after 0.5 s, so the second call
  // below lands in the middle of the typing.
  Advance(0.5);
  EXPECT_EQ(explanation->dailyNotUnlockedSprite->color, engine::Color::FromBytes(43, 17, 60, 235));
  // Had this call restarted the typing, only about 16 characters would be out 0.32 s later, and
  // the full-text check would fail.
  explanation->ShowNotUnlockedText();  // ignored while open
  Advance(0.32);                       // 40 characters, 0.02 s each
  EXPECT_EQ(text->text, rebus::DailyNotUnlocked::kText);
  // Hiding starts (40 × 0.02) / 3 + 1.5 ≈ 1.77 s after the last character and takes 0.3 s.
  Advance(1.70);
  // About 2.52 s have passed since the first call, just short of the start of hiding near 0.8 +
  // 1.77 = 2.57 s, so the scale is still untouched.
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0.8f);
  Advance(0.15);
  // At about 2.67 s the shrinking is a third done; opened stays true until it ends near 2.87 s.
  EXPECT_LT(text->transform().localScale().x, 0.8f);
  EXPECT_TRUE(explanation->opened);
  Advance(0.3);
  EXPECT_FALSE(explanation->opened);
  EXPECT_FALSE(text->gameObject().activeSelf());
  EXPECT_FALSE(explanation->blockingCollider->activeSelf());
  explanation->ShowNotUnlockedText();  // it can be shown again
  EXPECT_TRUE(explanation->opened);
}

TEST_F(DailyMenuPartsTest, DoneMarksFollowTheStoreAndTheTimerCountsToMidnight) {
  for (int done : {0, 1}) {
    SCOPED_TRACE(done);
    // The flag is stored before the objects of this round exist, because the marks are checked
    // right after activation, with no frame in between.
    Prefs().SetInt("currentDayDailyDone", done);
    GameObject* root = GameObject::Create("Marks");
    GameObject::Create("PlayerInfo", root)->AddComponent<rebus::NewModePlayerDatabase>();
    GameObject* doneMark = GameObject::Create("Done", root);
    GameObject* notDoneMark = GameObject::Create("NotDone", root);
    doneMark->SetActive(false);
    notDoneMark->SetActive(false);
    GameObject* holder = GameObject::Create("Switcher", root);
    // The holder is inactive while the component is added, so both mark pointers are set before
    // activation makes the component use them.
    holder->SetActive(false);
    auto* marks = holder->AddComponent<rebus::DailyRebusSwitcher>();
    marks->dailyDone = doneMark;
    marks->dailyNotDone = notDoneMark;
    holder->SetActive(true);
    EXPECT_EQ(doneMark->activeSelf(), done == 1);
    EXPECT_EQ(notDoneMark->activeSelf(), done == 0);
    // Each round removes its whole tree, player database included, before the next round builds
    // another with the opposite flag.
    engine::Destroy(root);
    Frame();
  }
  auto* timer = GameObject::Create("Timer")->AddComponent<rebus::DailyTimer>();
  timer->timerText = timer->gameObject().AddComponent<engine::TextMesh>();
  Frame();
  // 24:00:00 minus 17:30:12 leaves 6:29:48; the hour is written without a leading zero.
  EXPECT_EQ(timer->timerText->text, "6:29:48");  // the device is at 17:30:12
}

// ---- The daily connection-lost panel ----

class ConnectionLostDailyTest : public DailySceneTest {
 protected:
  // The device data goes into a folder under the server's own directory. The server must be
  // running before a test asks for its BaseUrl(), and a failed assertion here keeps the test body
  // from running.
  void SetUp() override {
    DailySceneTest::SetUp();
    platform::SetDataDir((refserver.dir.Path() / "device").string());
    ASSERT_TRUE(refserver.Start());
  }
  // Reads the server's request log from the start on each call, so it can be polled inside
  // StepUntil. The result keeps log order, and a log that can't be opened gives an empty list.
  std::vector<nlohmann::json> Requests(const std::string& method, const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(refserver.requestLog);
    for (std::string line; std::getline(in, line);) {
      // A missing field reads as an empty string and so doesn't match, instead of throwing.
      auto json = refserver_test::Json(line);
      if (json.value("method", "") == method && json.value("path", "") == path) out.push_back(json);
    }
    return out;
  }
  bool PanelUp() { return scene.connectionLost->isShowing(); }
  // The label is hidden while a retry is running, which makes it the visible sign of whether one
  // is in progress.
  bool Label() { return scene.Obj("ConnectionLost/NoInternetPanel/TextOK")->activeSelf(); }

  refserver_test::RunningServer refserver;
};

TEST_F(ConnectionLostDailyTest, OpenedOfflineThePanelWaitsAndARetryOnlineOpensTodaysRebus) {
  // Going offline before the scene opens means that even its first connection attempt finds no
  // network.
  platform::SetNetworkOverride(false);
  OpenScene(refserver.process.BaseUrl(),
            [](engine::PlayerPrefs& prefs) { prefs.SetInt("shouldOpenDailyRebus", 1); });
  Advance(2);
  EXPECT_TRUE(PanelUp());
  EXPECT_TRUE(scene.Obj("ConnectionLost/Background")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/MainScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("Center/CalendarScreen")->activeSelf());
  EXPECT_TRUE(Label());

  // Still offline: the animation runs for 2 s, then the label is back and the panel stays.
  scene.connectionLost->ClickRetryEstablishConnection();
  EXPECT_FALSE(Label());
  // The checks at 1.9 s and 2.1 s bracket the 2 s animation, so both an early and a late return of
  // the label would fail.
  Advance(1.9);
  EXPECT_FALSE(Label());
  Advance(0.2);
  EXPECT_TRUE(Label());
  EXPECT_TRUE(PanelUp());

  // Back online: the retry logs in and, 2 s later, today's rebus opens.
  platform::SetNetworkOverride(true);
  scene.connectionLost->ClickRetryEstablishConnection();
  // The login is a real exchange with the server, so the test polls for the panel to close instead
  // of advancing a fixed time.
  ASSERT_TRUE(StepUntil([&] { return !PanelUp(); }));
  EXPECT_GE(Requests("POST", "/users/login").size(), 1u);
  ASSERT_TRUE(WaitForRebus());
  EXPECT_EQ(scene.controller->Answer, "кот");
  EXPECT_TRUE(scene.Obj("Center/MainScreen")->activeSelf());
  EXPECT_FALSE(scene.Obj("ConnectionLost/Background")->activeSelf());
}

TEST_F(ConnectionLostDailyTest, ASolveWhoseReportIsLostIsSentAgainAfterTheRetry) {
  OpenScene(refserver.process.BaseUrl(),
            [](engine::PlayerPrefs& prefs) { prefs.SetInt("shouldOpenDailyRebus", 1); });
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(WaitForRebus());
  // The connection drops just as the player answers.
  const std::string url = server->serverUrl;
  // Only the server address changes; the network override is left alone. The report therefore
  // fails as a request to a closed port, not through the offline check used in the test above.
  server->serverUrl = "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort());
  Answer("кот");
  // The failure arrives some frames after the answer, so the pending list is read only once the
  // log confirms that the solve was kept.
  ASSERT_TRUE(StepUntil([&] { return Logged("The solve of 2021-05-03 is kept to be reported later"); }));
  ASSERT_EQ(rebus::daily::PendingReports(Prefs()).size(), 1u);
  EXPECT_EQ(rebus::daily::PendingReports(Prefs())[0].rebusWord, "кот");
  EXPECT_EQ(Prefs().GetInt("currentDayDailyDone"), 1);  // the device keeps the solve meanwhile
  Advance(6);  // the result window leaves; the calendar finds no connection

  // The real address has to be back before the retry, or the login and the repeated report would
  // go to the closed port again.
  server->serverUrl = url;
  // Raising the panel explicitly gives the retry a known starting point, whatever the preceding
  // six seconds left on screen.
  scene.connectionLost->ShowConnectionLostPanel();
  scene.connectionLost->ClickRetryEstablishConnection();
  ASSERT_TRUE(StepUntil([&] { return !PanelUp(); }));
  // Two waits are needed: the request appearing in the server's log doesn't yet mean that the game
  // has handled the reply and dropped the pending entry.
  ASSERT_TRUE(StepUntil([&] { return !Requests("POST", "/calendar/2021-05-03").empty(); }));
  ASSERT_TRUE(StepUntil([&] { return rebus::daily::PendingReports(Prefs()).empty(); }));
  // The lost attempt never reached this server, so the first logged POST is the repeated one.
  EXPECT_EQ(Requests("POST", "/calendar/2021-05-03").front().value("status", 0), 200);
  // Once the last report is delivered the key itself is gone, not left behind holding an empty
  // list.
  EXPECT_FALSE(Prefs().HasKey("dailyPendingReports"));
  // Today's rebus is already solved, so the retry leads to the calendar and not to the main screen
  // as in the test above.
  EXPECT_TRUE(scene.Obj("Center/CalendarScreen")->activeSelf());
  // The server now has the day solved.
  ASSERT_TRUE(StepUntil(
      [&] { return scene.Cell(3) && scene.Cell(3)->solutionType == rebus::rebusSolutionTypes::DONE; }));
}

}  // namespace
}  // namespace daily_test
