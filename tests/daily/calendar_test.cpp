// The calendar against a real rebus-server whose date is 2021-05-03 (2021-05-01 "лес", 2021-05-02 "дом").
#include <gtest/gtest.h>

#include <fstream>

#include "core/new_mode_player_database.h"
#include "daily/brain_animation_helper.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_date_item.h"
#include "daily/calendar_layout.h"
#include "daily/calendar_text.h"
#include "daily/connection_lost_daily.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "server/server_controller.h"
#include "tests/daily/daily_fixture.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

using rebus::CalendarDateItem;
using rebus::rebusSolutionTypes;

class CalendarTest : public DailySceneTest {
 protected:
  void SetUp() override {
    DailySceneTest::SetUp();
    platform::SetDataDir((refserver.dir.Path() / "device").string());
    ASSERT_TRUE(refserver.Start());
  }

  // Opens the daily scene on the calendar (today's rebus already solved) and waits for the login.
  void OpenCalendar(int brainState = 0) {
    OpenScene(refserver.process.BaseUrl(), [brainState](engine::PlayerPrefs& prefs) {
      prefs.SetInt("currentDayDailyDone", 1);
      prefs.SetInt("calenarBrainWasShown", brainState);
    });
    ASSERT_TRUE(WaitForLogin());
  }

  // Sends a guess for a day with the player's own token.
  void Guess(const std::string& date, const std::string& word) {
    auto client = refserver.Client();
    auto res = client->Post("/calendar/" + date, refserver_test::Bearer(server->access_token),
                            nlohmann::json{{"rebusWord", word}}.dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
  }

  std::vector<nlohmann::json> CalendarRequests() {
    std::vector<nlohmann::json> out;
    std::ifstream in(refserver.requestLog);
    for (std::string line; std::getline(in, line);) {
      auto json = refserver_test::Json(line);
      if (json.value("method", "") == "GET" && json.value("path", "") == "/calendar") out.push_back(json);
    }
    return out;
  }

  bool Visible(CalendarDateItem* cell) { return cell->gameObject().activeSelf(); }
  std::string Icon(CalendarDateItem* cell) {
    return cell->doneMissedSprite->gameObject().activeSelf() ? cell->doneMissedSprite->sprite : "";
  }

  refserver_test::RunningServer refserver;
};

TEST_F(CalendarTest, TheGridIsMadeOnceFromTheTemplateAndShowsMay2021) {
  OpenCalendar();
  auto& cells = scene.calendar->_dateItems;
  ASSERT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells[0]->gameObject().name(), "CalendarDateItem");
  EXPECT_EQ(cells[1]->gameObject().name(), "Item1");
  EXPECT_EQ(cells[41]->gameObject().name(), "Item41");
  const engine::Vec3 origin = cells[0]->transform().localPosition();
  EXPECT_EQ(cells[1]->transform().localPosition(), origin);  // copy 0 covers the template
  EXPECT_EQ(cells[2]->transform().localPosition(), origin + engine::Vec3(46, 0, 0));
  EXPECT_EQ(cells[8]->transform().localPosition(), origin + engine::Vec3(0, -47, 0));

  // May 2021 begins on a Saturday: day 1 in the sixth column, entries 0-5 and 37-41 empty.
  EXPECT_EQ(scene.calendar->yearText->text, "Май 2021 г.");
  for (int entry = 0; entry < 6; ++entry) EXPECT_FALSE(Visible(cells[static_cast<size_t>(entry)])) << entry;
  EXPECT_TRUE(Visible(cells[6]));
  EXPECT_EQ(cells[6]->realDate, "2021-05-01");
  EXPECT_EQ(cells[6]->dayText->text, "1");
  EXPECT_EQ(cells[36]->realDate, "2021-05-31");
  for (int entry = 37; entry < 42; ++entry) EXPECT_FALSE(Visible(cells[static_cast<size_t>(entry)])) << entry;
  // The current month: no next month; April is still there.
  EXPECT_TRUE(scene.calendar->monthPrevBtn->activeSelf());
  EXPECT_FALSE(scene.calendar->monthNextBtn->activeSelf());

  // Days after the server's date cannot be chosen; today is marked.
  EXPECT_EQ(scene.Cell(4)->dayText->color, rebus::daily::kUnchoosableDayColor);
  EXPECT_EQ(scene.Cell(2)->dayText->color, rebus::daily::kChoosableDayColor);
  EXPECT_TRUE(scene.Cell(3)->todayMark->activeSelf());
  EXPECT_FALSE(scene.Cell(2)->todayMark->activeSelf());
  scene.Cell(10)->GetComponent<engine::Button>()->Click();
  Frame();
  EXPECT_FALSE(scene.calendar->currentChoosenDate.has_value());
  EXPECT_FALSE(scene.calendar->btnOfPlay->activeSelf());
  scene.Cell(3)->GetComponent<engine::Button>()->Click();
  Advance(2.0 / 60);  // the Play button follows at the next fixed step, which one frame may not hold
  EXPECT_EQ(scene.calendar->currentChoosenDate, "3");
  EXPECT_TRUE(scene.calendar->btnOfPlay->activeSelf());
}

TEST_F(CalendarTest, EachDayShowsTheStateTheServerGaveIt) {
  OpenCalendar();
  Guess("2021-05-01", "лес");  // solved
  Guess("2021-05-02", "кот");  // tried
  scene.controller->ShowCalendar();
  ASSERT_TRUE(StepUntil([&] { return scene.Cell(2)->solutionType == rebusSolutionTypes::TRIED; }));
  EXPECT_EQ(scene.Cell(1)->solutionType, rebusSolutionTypes::DONE);
  EXPECT_EQ(Icon(scene.Cell(1)), "calendar_done");
  EXPECT_EQ(Icon(scene.Cell(2)), "calendar_tried");
  EXPECT_EQ(scene.Cell(1)->dayText->color, engine::Color::White());
  EXPECT_EQ(scene.Cell(3)->solutionType, rebusSolutionTypes::Idle);  // today, not opened yet
  EXPECT_EQ(Icon(scene.Cell(3)), "calendar_idle");
  auto asked = CalendarRequests().back();
  EXPECT_EQ(asked.at("headers").value("month", ""), "5");
  EXPECT_EQ(asked.at("headers").value("year", ""), "2021");
  EXPECT_EQ(asked.at("headers").value("Authorization", ""), "Bearer ***");
  EXPECT_EQ(asked.value("status", 0), 200);

  // Choosing a solved day swaps its icon; choosing another unselects it again.
  scene.Cell(1)->OnDateItemClick();
  EXPECT_EQ(Icon(scene.Cell(1)), CalendarDateItem::kChosenDone);
  EXPECT_TRUE(scene.Cell(1)->isChecked);
  scene.Cell(2)->OnDateItemClick();
  EXPECT_EQ(Icon(scene.Cell(2)), CalendarDateItem::kChosenTried);
  EXPECT_EQ(Icon(scene.Cell(1)), "calendar_done");
  EXPECT_FALSE(scene.Cell(1)->isChecked);

  // April: the open days before today that were never played are missed.
  scene.calendar->MonthPrev();
  ASSERT_TRUE(StepUntil(
      [&] { return scene.Cell(29) && scene.Cell(29)->solutionType == rebusSolutionTypes::MISSED; }));
  EXPECT_EQ(Icon(scene.Cell(29)), "");
  scene.Cell(29)->OnDateItemClick();
  EXPECT_TRUE(scene.Cell(29)->activeSprite->gameObject().activeSelf());
  EXPECT_EQ(scene.Cell(29)->activeSprite->sprite, CalendarDateItem::kChosenFrame);
  EXPECT_EQ(scene.Cell(29)->dayText->color, engine::Color::White());
  EXPECT_TRUE(Logged("MISSED"));
  // The brain speaks about a missed day with its percentage, the same one each time.
  Advance(2.0);
  const std::string said = scene.calendar->calendarTextHelper->brainText->text;
  EXPECT_FALSE(said.empty());
  const int percentage = scene.calendar->calendarTextHelper->SelectNumberToDisplay("2021-04-29");
  EXPECT_NE(said.find(std::to_string(percentage) + "%"), std::string::npos) << said;
}

TEST_F(CalendarTest, SwitchingMonthsAsksTheServerAndAReplyForAnotherMonthChangesNothing) {
  OpenCalendar();
  Guess("2021-05-01", "лес");
  scene.controller->ShowCalendar();
  ASSERT_TRUE(StepUntil([&] { return scene.Cell(1)->solutionType == rebusSolutionTypes::DONE; }));

  // A late reply for April arrives while May is shown.
  server->OnSetRebusCalendar(R"({"rebuses":[{"rebusDate":"2021-04-30","solution":"DONE"}]})", 4, 2021);
  EXPECT_EQ(scene.Cell(1)->solutionType, rebusSolutionTypes::DONE);

  const size_t before = CalendarRequests().size();
  scene.calendar->MonthPrev();
  EXPECT_EQ(scene.calendar->yearText->text, "Апрель 2021 г.");
  EXPECT_FALSE(scene.calendar->monthPrevBtn->activeSelf());
  EXPECT_TRUE(scene.calendar->monthNextBtn->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return CalendarRequests().size() == before + 1; }));
  EXPECT_EQ(CalendarRequests().back().at("headers").value("month", ""), "4");
  // 1-28 April 2021 come before the first daily rebus.
  EXPECT_EQ(scene.Cell(28)->dayText->color, rebus::daily::kUnchoosableDayColor);
  EXPECT_EQ(scene.Cell(29)->dayText->color, rebus::daily::kChoosableDayColor);
  scene.Cell(28)->OnDateItemClick();
  EXPECT_FALSE(scene.calendar->currentChoosenDate.has_value());
  scene.Cell(30)->OnDateItemClick();
  EXPECT_EQ(scene.calendar->currentChoosenDate, "30");

  // May's late reply is dropped while April is shown; going forward asks for May again.
  server->OnSetRebusCalendar(R"({"rebuses":[{"rebusDate":"2021-05-01","solution":"DONE"}]})", 5, 2021);
  EXPECT_TRUE(Logged("A calendar reply for 2021-05 is dropped; 2021-04 is shown"));
  scene.calendar->MonthNext();
  EXPECT_FALSE(scene.calendar->currentChoosenDate.has_value());  // the chosen day is forgotten
  EXPECT_EQ(scene.calendar->yearText->text, "Май 2021 г.");
  ASSERT_TRUE(StepUntil([&] { return scene.Cell(1)->solutionType == rebusSolutionTypes::DONE; }));

  // A state the game does not know leaves that day alone and the rest still apply.
  server->OnSetRebusCalendar(
      R"({"rebuses":[{"rebusDate":"2021-05-01","solution":"SOLVED"},{"rebusDate":"2021-05-02","solution":"TRIED"}]})",
      5, 2021);
  EXPECT_EQ(scene.Cell(1)->solutionType, rebusSolutionTypes::MISSED);
  EXPECT_EQ(scene.Cell(2)->solutionType, rebusSolutionTypes::TRIED);
}

TEST_F(CalendarTest, WithoutAConnectionTheMonthStaysAndThePanelShows) {
  OpenCalendar();
  platform::SetNetworkOverride(false);
  scene.calendar->MonthPrev();
  EXPECT_EQ(scene.calendar->yearText->text, "Май 2021 г.");
  EXPECT_TRUE(scene.connectionLost->isShowing());
  EXPECT_FALSE(scene.Obj("Center/CalendarScreen")->activeSelf());
}

TEST_F(CalendarTest, TheIntroductoryTextIsTypedOnlyOnceADailyRebusWasSolved) {
  OpenCalendar(0);
  Advance(3);
  EXPECT_EQ(scene.Obj("Center/CalendarScreen/CalendarPanel/CalendarText/Title")
                ->GetComponent<engine::TextMesh>()
                ->text,
            "");
  EXPECT_EQ(Prefs().GetInt("calenarBrainWasShown"), 0);
  StopEngine();
  StartEngine();
  OpenCalendar(1);
  engine::TextMesh* title =
      scene.Obj("Center/CalendarScreen/CalendarPanel/CalendarText/Title")->GetComponent<engine::TextMesh>();
  engine::TextMesh* subtitle = scene.Obj("Center/CalendarScreen/CalendarPanel/CalendarText/Subtitle")
                                   ->GetComponent<engine::TextMesh>();
  EXPECT_EQ(Prefs().GetInt("calenarBrainWasShown"), 2);
  Advance(5);
  EXPECT_EQ(title->text, "Архив Ребусов");
  EXPECT_EQ(subtitle->text, "Решайте Ребусы за любой из прошедших дней");
}

}  // namespace
}  // namespace daily_test
