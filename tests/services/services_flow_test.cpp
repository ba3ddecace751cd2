// Services played on the real `rebus` binary through its automation driver: a scripted session's
// analytics events against the table of every event.
#include <string>

#include "services/analytics_events.h"
#include "tests/flows/rewards_flow_fixture.h"

namespace flows {
namespace {

// Finds a sink by comparing the name with AnalyticsSinkName() of the three sinks, so the names are
// not spelled out twice. An unknown name gives std::nullopt, which the test reports as a failure
// together with the event.
std::optional<rebus::AnalyticsSink> SinkNamed(const std::string& name) {
  for (auto sink : {rebus::AnalyticsSink::Main, rebus::AnalyticsSink::Custom, rebus::AnalyticsSink::Social}) {
    if (rebus::AnalyticsSinkName(sink) == name) return sink;
  }
  return std::nullopt;
}

using ServicesFlow = RewardsFlow;

TEST_F(ServicesFlow, AScriptedSessionSendsTheEventsOfTheTableFromTheScreensThatOwnThem) {
  LaunchGame(4, ServerAt("2021-05-06T09:00:00"));
  // A video has to be available before the daily reward appears, because doubling the reward plays
  // one.
  Cmd({{"cmd", "ads"}, {"video", true}});
  ReachMainMenu();
  // The push id goes in before any rebus is played, as the mistake and score events below carry it
  // in their names: "UserID_a1b2c3_...".
  EXPECT_EQ(Cmd({{"cmd", "push"}, {"subscription", "a1b2c3"}})["delivered"], true);
  EXPECT_EQ(Cmd({{"cmd", "push"},
                 {"body", "Монеты в подарок!"},
                 {"data", {{"givetousermonet", "50"}}}})["delivered"],
            true);
  EXPECT_TRUE(Logged("push reward 50 coins, balance 150"));
  Cmd({{"cmd", "push"}, {"body", "Без подарка"}});

  // The daily reward, doubled by its video.
  const std::string window = "MainMenu/DailyReward/DailyChoise";
  // The window's scale tells whether it is open: 1 when shown, and 0 further down once it has
  // closed.
  ASSERT_TRUE(WaitUntil([&] { return Vector(window, "scale")[0] == 1; }, 10)) << "no daily reward";
  Click(window + "/Box_1/1");
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(window + "/DoubleDaily"); }, 6));
  Click(window + "/DoubleDaily");
  Cmd({{"cmd", "ads"}, {"complete", true}});
  ASSERT_TRUE(WaitUntil([&] { return Vector("MainMenu/DailyReward", "scale")[0] == 0; }, 8));

  // The free spin the reward renewed.
  OpenWheel();
  Click(Wheel("SpinBtn"));
  ASSERT_TRUE(WaitForSpinToEnd());
  // Read before the wheel is closed. Its first character is cut off later, and the rest must be
  // the number at the end of the "User_won_in_fortune_" event.
  const std::string won = TextAt(Wheel("WonText"));
  Click(Wheel("CloseBtn"));
  Advance(1.0);

  // A first solve in the regular mode.
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  SolveShownRebus(StageAnswers(1)[0]);
  NewEvents();

  // With no events the loop below would check nothing and still pass.
  ASSERT_FALSE(events.empty());
  for (const Json& event : events) {
    const std::string name = event["name"];
    const std::optional<rebus::AnalyticsSink> sink = SinkNamed(event["sink"]);
    // Asserted because the next line reads *sink; the dump shows which event had the unknown name.
    ASSERT_TRUE(sink.has_value()) << event.dump();
    EXPECT_NE(rebus::FindAnalyticsEvent(name, *sink), nullptr) << "not in the table: " << event.dump();
  }
  // Each screen's events, once, in the sink the table gives.
  const std::pair<std::string, std::string> expected[] = {
      {"user ID a1b2c3", "custom"},
      {"User_watched_rewarded_ad_for_Daily_Reward", "main"},
      {"User_won_in_fortune_" + won.substr(1), "main"},
      {"user_entered_original_mode", "main"},
      {"user_started_stage_1", "main"},
      {"UserID_a1b2c3_number_of_mistakes_in_rebus_0_pictavo_number_1_number_of_rebus_0", "main"},
      {"UserID_a1b2c3_score_in_rebus_1000_pictavo_number_1_number_of_rebus_0", "main"},
      {"Number_of_completed_rebus_by_User_1", "main"},
      {"level_complete", "main"},
  };
  for (const auto& [name, sink] : expected) {
    // Exactly one is required, so an event sent twice fails just as a missing one does.
    const std::vector<Json> found = EventsNamed(name);
    ASSERT_EQ(found.size(), 1u) << name;
    EXPECT_EQ(found[0]["sink"], sink) << name;
  }
  // The value is 1 after this first solve, in step with "Number_of_completed_rebus_by_User_1"
  // above.
  EXPECT_EQ(EventsNamed("level_complete")[0]["parameters"], Json({{"level_complete", 1}}));
}

}  // namespace
}  // namespace flows
