// Dates, timestamps, time-zone texts and the time service's reply form.
#include <gtest/gtest.h>

#include "reference_server/civil_date.h"

namespace refserver {
namespace {

TEST(CivilDateTest, ParsesOnlyRealDatesWrittenYearMonthDay) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The leap-year cases are 2024, which has a 29 February, 2021, which has none, and 1900, which
  // has none because it divides by 100 but not by 400. Others check month and day ranges,
  // two-digit fields, the separator and trailing text.
  const Case cases[] = {{"2021-04-29", true},  {"2024-02-29", true},  {"2021-02-29", false},
                        {"2021-13-01", false}, {"2021-00-10", false}, {"2021-4-29", false},
                        {"2021-04-31", false}, {"2021/04/29", false}, {"2021-04-29x", false},
                        {"", false},           {"abcd-ef-gh", false}, {"1900-02-29", false}};
  for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text).has_value(), c.valid) << c.text;
  EXPECT_EQ(FormatDate(*ParseDate("2021-05-03")), "2021-05-03");
}

TEST(CivilDateTest, TimeServiceReplyIsMonthDayYearAndTwentyFourHourTime) {
  int64_t start = *ParseIsoTimestamp("2021-05-03T14:30:12");
  EXPECT_EQ(FormatTimeServiceReply(start, 0), "05/03/2021 14:30:12");
  // 14:30 plus 10 hours is 24:30, so the date must move on along with the hour.
  EXPECT_EQ(FormatTimeServiceReply(start, 10), "05/04/2021 00:30:12");
  EXPECT_EQ(FormatTimeServiceReply(start, -12), "05/03/2021 02:30:12");
  // 01:00 minus 5 hours is 20:00 the day before, which takes month, day and year back together.
  // The trailing Z is accepted.
  EXPECT_EQ(FormatTimeServiceReply(*ParseIsoTimestamp("2021-01-01T01:00:00Z"), -5), "12/31/2020 20:00:00");
  EXPECT_EQ(FormatTimeServiceReply(*ParseIsoTimestamp("2021-05-04T00:00:00"), 0), "05/04/2021 00:00:00");
}

TEST(CivilDateTest, TimestampsMustBeIsoSeconds) {
  // A date alone, hour 24, minute 60, missing seconds, another date order and a numeric offset are
  // all refused.
  for (const char* bad : {"2021-05-03", "2021-05-03T24:00:00", "2021-05-03T14:60:00", "2021-05-03T14:30",
                          "03.05.2021 14:30:12", "2021-05-03T14:30:12+03:00"})
    EXPECT_FALSE(ParseIsoTimestamp(bad).has_value()) << bad;
  // One day of 86400 seconds plus one second.
  EXPECT_EQ(*ParseIsoTimestamp("1970-01-02T00:00:01"), 86401);
}

TEST(CivilDateTest, ZoneTextsGiveWholeHours) {
  struct Case {
    const char* text;
    std::optional<int> hours;
  };
  // Offsets are accepted at -12 and +14 and refused at +15. The sign is required, a leading zero
  // is allowed, and minutes are refused rather than dropped.
  const Case cases[] = {{"UTC+3", 3},           {"UTC-5", -5},           {"UTC+0", 0},
                        {"UTC+14", 14},         {"UTC-12", -12},         {"UTC+15", std::nullopt},
                        {"UTC3", std::nullopt}, {"GMT+3", std::nullopt}, {"UTC+3:30", std::nullopt},
                        {"UTC+", std::nullopt}, {"", std::nullopt},      {"UTC+03", 3}};
  for (const auto& c : cases) EXPECT_EQ(ParseZoneText(c.text), c.hours) << c.text;
}

TEST(CivilDateTest, DateAtShiftsAcrossMidnightBothWays) {
  int64_t t = *ParseIsoTimestamp("2021-05-01T01:00:00");
  EXPECT_EQ(DateAt(t, 0), (CivilDate{2021, 5, 1}));
  // 01:00 minus 2 hours is 23:00 on 30 April, so the month changes too.
  EXPECT_EQ(DateAt(t, -2), (CivilDate{2021, 4, 30}));
  // 01:00 plus 23 hours is exactly midnight, which already belongs to 2 May.
  EXPECT_EQ(DateAt(t, 23), (CivilDate{2021, 5, 2}));
  // Four days before 3 May fixes the first daily date at 29 April 2021.
  EXPECT_EQ(DaysFromCivil({2021, 5, 3}) - DaysFromCivil(kFirstDailyDate), 4);
}

}  // namespace
}  // namespace refserver
