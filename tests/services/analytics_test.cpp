/*
 * Checks the analytics log both through the rebus::Analytics() port and on LocalAnalytics objects
 * directly. The AnalyticsFile tests use a directory of their own and a fixed clock, so a written
 * line can be compared whole, time included. They log events, read the file back while the logging
 * object is still alive, and look at the queue kept in memory beside it. The last test does
 * without that fixture and follows the port before, during and after the life of a LocalServices
 * object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "services/service_ports.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed can be the same in two runs, which gives the same directory name again. Removing
    // the directory first keeps lines of an earlier run out of the line counts.
    dir = std::filesystem::temp_directory_path() /
          ("rebus_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    // The offset is in minutes: 180 is three hours, which appears as +03:00 in the expected lines.
    // If this assertion fails, gtest skips the test body but still runs TearDown.
    ASSERT_TRUE(platform::SetDeviceClockLocal("2021-05-03T14:30:12", 180, &error)) << error;
  }
  void TearDown() override {
    // The clock and the time zone are set through free functions and not on an object of the test,
    // so they would carry over into later tests.
    platform::ResetDeviceClock();
    platform::SetTimeZoneOverride(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineWithNameSinkParametersAndTime) {
  const auto path = dir / rebus::kAnalyticsFileName;
  rebus::LocalServices services(path.string());
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "level_complete", "level_complete", 12);
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Custom, "Rate Us pressed");
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Social, "User Log in");

  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  // Comparing the raw text also pins the order of the keys, which comparing parsed JSON would not.
  EXPECT_EQ(lines[0], R"({"name":"level_complete","sink":"main","parameters":{"level_complete":12},)"
                      R"("time":"2021-05-03T14:30:12+03:00"})");
  EXPECT_EQ(
      lines[1],
      R"({"name":"Rate Us pressed","sink":"custom","parameters":{},"time":"2021-05-03T14:30:12+03:00"})");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["sink"], "social");
}

TEST_F(AnalyticsFile, AppendsAcrossRunsAndTakeEventsEmptiesTheQueue) {
  // The first logger is gone before the second opens the same path, so one line from the first and
  // two from the second make three.
  const auto path = dir / rebus::kAnalyticsFileName;
  {
    rebus::LocalAnalytics first(path.string());
    first.LogEvent(rebus::AnalyticsSink::Main, "user_entered_original_mode");
  }
  rebus::LocalAnalytics second(path.string());
  second.LogEvent(rebus::AnalyticsSink::Main, "user_started_stage_3");
  second.LogEvent(rebus::AnalyticsSink::Main, "UserID_\"quoted\"\n");

  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);  // the newline inside a name is escaped, not a line break
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "user_entered_original_mode");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "UserID_\"quoted\"\n");

  const auto taken = second.TakeEvents();
  // The queue holds what this object logged: the file has three lines, but the first came from the
  // other logger.
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].name, "user_started_stage_3");
  EXPECT_TRUE(second.TakeEvents().empty());
}

TEST_F(AnalyticsFile, UnwritableFileKeepsEventsInMemory) {
  // SetUp creates dir but not "missing" below it.
  rebus::LocalAnalytics analytics((dir / "missing" / "analytics.jsonl").string());
  analytics.LogEvent(rebus::AnalyticsSink::Main, "User_done_daily_rebus");
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, "User_done_daily_rebus");
}

TEST(AnalyticsPorts, WithoutInstalledServicesEventsGoNowhereAndNothingCrashes) {
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "dropped");
  EXPECT_FALSE(rebus::Ads().IsRewardedVideoAvailable("MonetReward"));
  {
    rebus::LocalServices services;
    rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "kept");
    EXPECT_EQ(services.analytics.events().size(), 1u);
    // Comparing addresses shows that the port hands out this very object and not a copy or the
    // fallback.
    EXPECT_EQ(&rebus::Ads(), &services.ads);
  }
  // Once the owner is gone the fallbacks serve again.
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "dropped again");
  EXPECT_FALSE(rebus::Ads().IsRewardedVideoAvailable());
}

}  // namespace
