// Replies a real server would not give in this order or at all: a slow reply overtaken by a newer request,
// a picture address that answers without a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "daily/calendar_controller.h"
#include "daily/calendar_date_item.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/device.h"
#include "platform/image.h"
#include "tests/daily/daily_fixture.h"
#include "tests/platform/scripted_server.h"
#include "tests/reference_server/server_process.h"

namespace daily_test {
namespace {

// Makes a valid picture whose width serves as its mark, so a test can tell which one was loaded.
// The buffer holds four bytes for each pixel: a width of 7 needs 7 * 3 * 4 = 84.
std::string Png(int width) {
  platform::Image image;
  image.width = width;
  image.height = 3;
  image.pixels.assign(static_cast<size_t>(width) * 3 * 4, 120);
  return platform::EncodePng(image);
}

// Puts a scripted server in place of the real one, so a test decides what each address answers and
// how late. The common replies let the login finish and give an empty calendar; each test adds the
// days it needs before it opens them.
class DailyRepliesTest : public DailySceneTest {
 protected:
  void SetUp() override {
    DailySceneTest::SetUp();
    platform::SetDataDir((dir.Path() / "device").string());
    storage.Reply("POST", "/users", 201, R"({"username":"p","deviceId":"d"})");
    storage.Reply("POST", "/users/login", 200, R"({"accessToken":"tok"})");
    storage.Reply("GET", "/rebuses/daily/availability", 200, R"({"dailyRebusAvailable":false})");
    storage.Reply("GET", "/calendar/today", 200, R"({"today":"2021-05-03"})");
    storage.Reply("GET", "/calendar", 200, R"({"rebuses":[]})");
    storage.Reply("GET", "/p7.png", 200, Png(7), "image/png");
    storage.Reply("GET", "/p8.png", 200, Png(8), "image/png");
  }
  // The picture address and the word are put into the JSON as they are, so they must not hold
  // quotes or backslashes.
  std::string Rebus(const std::string& picture, const std::string& word) {
    return R"({"pictureUrl":")" + storage.Url(picture) + R"(","rebusWord":")" + word +
           R"(","coinsReward":50,"done":false})";
  }
  void OpenCalendar() {
    OpenScene(storage.Url(), [](engine::PlayerPrefs& prefs) { prefs.SetInt("currentDayDailyDone", 1); });
    ASSERT_TRUE(WaitForLogin());
  }
  // No frame runs between the choice and the start, so the request goes out without waiting for
  // the Play button to appear.
  void PlayDay(int day) {
    scene.Cell(day)->OnDateItemClick();
    scene.calendar->OnDateItemClick();
  }

  refserver_test::TempDir dir;
  testing_http::ScriptedServer storage;
};

TEST_F(DailyRepliesTest, AReplyForAnEarlierChoiceDoesNotReplaceTheDayNowOpen) {
  const std::string slow = Rebus("/p7.png", "лес");
  // The handler keeps its own copy of the body. Its 400 ms sleep holds back the first day's reply
  // until the second day has been asked for.
  storage.On("GET", "/calendar/2021-05-01", [slow](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    res.set_content(slow, "application/json");
  });
  storage.Reply("GET", "/calendar/2021-05-02", 200, Rebus("/p8.png", "дом"));
  OpenCalendar();
  PlayDay(1);
  scene.controller->ShowCalendar();  // the player changes his mind at once
  PlayDay(2);
  ASSERT_TRUE(WaitForRebus());
  // Waits until the late reply has really come and been dropped. Without this the checks below
  // could pass before it had any chance to replace the open day.
  ASSERT_TRUE(StepUntil([&] { return Logged("A daily rebus reply for an earlier request is dropped"); }));
  StepForMs(100);
  EXPECT_EQ(scene.controller->Answer, "дом");
  EXPECT_EQ(scene.controller->dateOfRebus, "2021-05-02");
  // Width 8 belongs to the second day's picture; 7 would mean that the late reply had replaced it.
  EXPECT_EQ(engine::Engine::Get().assets().FindSprite(rebus::GameControllerDailyRebus::kPictureSprite)->width,
            8);
}

TEST_F(DailyRepliesTest, APictureThatDoesNotComeLeavesTheLoadingIndicatorAndTheWayBack) {
  // No reply is scripted for this picture, so the rebus data arrives but its image does not.
  storage.Reply("GET", "/calendar/2021-05-01", 200, Rebus("/missing.png", "лес"));
  OpenCalendar();
  PlayDay(1);
  ASSERT_TRUE(StepUntil([&] { return Logged("Failed to load texture url:" + storage.Url("/missing.png")); }));
  // Without its picture the rebus must not become answerable, yet the button back stays, so the
  // player is not stuck on this screen.
  EXPECT_TRUE(scene.controller->loading->activeSelf());
  EXPECT_FALSE(scene.controller->rebusOpen());
  EXPECT_TRUE(scene.Obj("Buttons/BackToCalendar")->activeSelf());
  scene.controller->ShowCalendar();
  EXPECT_TRUE(scene.Obj("Center/CalendarScreen")->activeSelf());
}

}  // namespace
}  // namespace daily_test
