// Services played on the real `rebus` binary through its automation driver.
#include <string>

#include "services/analytics_events.h"
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

std::optional<rebus::AnalyticsSink> SinkNamed(const std::string& name) {
  for (auto sink : {rebus::AnalyticsSink::Main, rebus::AnalyticsSink::Custom, rebus::AnalyticsSink::Social}) {
    if (rebus::AnalyticsSinkName(sink) == name) return sink;
  }
  return std::nullopt;
}

using ServicesFlow = FlowTest;

TEST_F(ServicesFlow, AnOpenedPushGrantsItsCoinsAndTheSessionsEventsAreAllInTheTable) {
  ReachMainMenu();
  ASSERT_EQ(IntPref("money"), 100);
  EXPECT_EQ(Cmd({{"cmd", "push"}, {"subscription", "a1b2c3"}})["delivered"], true);
  EXPECT_EQ(Cmd({{"cmd", "push"},
                 {"body", "Монеты в подарок!"},
                 {"data", {{"givetousermonet", "50"}}}})["delivered"],
            true);
  EXPECT_EQ(IntPref("money"), 150);
  EXPECT_TRUE(Logged("push reward 50 coins, balance 150"));
  Cmd({{"cmd", "push"}, {"body", "Без подарка"}});
  EXPECT_EQ(IntPref("money"), 150);

  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  SolveShownRebus(StageAnswers(1)[0]);
  NewEvents();
  ASSERT_FALSE(events.empty());
  bool solved = false;
  for (const Json& event : events) {
    const std::string name = event["name"];
    const std::optional<rebus::AnalyticsSink> sink = SinkNamed(event["sink"]);
    ASSERT_TRUE(sink.has_value()) << event.dump();
    EXPECT_NE(rebus::FindAnalyticsEvent(name, *sink), nullptr) << "not in the table: " << event.dump();
    solved =
        solved || name == "UserID_a1b2c3_number_of_mistakes_in_rebus_0_pictavo_number_1_number_of_rebus_0";
  }
  EXPECT_TRUE(solved) << "the solve's events carry the push id";
  EXPECT_FALSE(EventsNamed("user ID a1b2c3").empty());
  EXPECT_FALSE(EventsNamed("user_entered_original_mode").empty());
}

}  // namespace
}  // namespace flows
