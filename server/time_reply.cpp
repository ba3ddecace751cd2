/*
 * Reads the time service's fixed-position text, maps dates to weekly rebus numbers and formats
 * zone offsets. The functions keep no state; both weekly lookups walk the same table, counting up
 * from its first number.
 */
#include "server/time_reply.h"

#include <cstdlib>

#include <fmt/format.h>

namespace rebus {
namespace {

int Digit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}
// Reads two characters unchecked, so callers must make sure that at + 1 is inside the text.
int Number(std::string_view text, size_t at) {
  return Digit(text[at]) * 10 + Digit(text[at + 1]);
}

struct WeeklyDate {
  int month;
  int day;
};

constexpr WeeklyDate kWeeklyDates[] = {
    {5, 3},  {5, 10},  {5, 17},  {5, 24},  {5, 31}, {6, 7},   {6, 14},  {6, 21},  {6, 28},
    {7, 5},  {7, 12},  {7, 19},  {7, 26},  {8, 2},  {8, 9},   {8, 16},  {8, 23},  {8, 30},
    {9, 6},  {9, 13},  {9, 20},  {9, 27},  {10, 4}, {10, 11}, {10, 18}, {10, 25}, {11, 1},
    {11, 8}, {11, 15}, {11, 22}, {11, 29}, {12, 6}, {12, 13}, {12, 20}, {12, 27},
};
// Number of the table's first row; each later row adds one, so 5/10 is 86. Rows must stay in date
// order without gaps.
constexpr int kFirstWeeklyNumber = 85;

}  // namespace

std::optional<TimeReading> ReadTimeReply(std::string_view reply) {
  // The last character read is at index 18.
  if (reply.size() < 19) return std::nullopt;
  return TimeReading{Number(reply, 0), Number(reply, 3), Number(reply, 11), Number(reply, 14),
                     Number(reply, 17)};
}

std::optional<int> WeeklyRebusNumber(int month, int day) {
  int number = kFirstWeeklyNumber;
  for (const auto& date : kWeeklyDates) {
    if (date.month == month && date.day == day) return number;
    ++number;
  }
  return std::nullopt;
}

std::optional<int> WeeklyRebusNumberOfWeek(int month, int day) {
  // Days counted as in a common year: the table's Mondays are the same every year.
  static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  auto dayOfYear = [](int m, int d) { return kDaysBefore[m - 1] + d; };
  // Has to come before the first dayOfYear call, which indexes the table with month - 1.
  if (month < 1 || month > 12) return std::nullopt;
  const int today = dayOfYear(month, day);
  int number = kFirstWeeklyNumber;
  std::optional<int> found;
  for (const auto& date : kWeeklyDates) {
    const int monday = dayOfYear(date.month, date.day);
    // Rows are seven days apart, so at most one matches. For 5/5, today is 125 and the first
    // Monday 123, giving 85; 5/2 is 122 and matches none.
    if (monday <= today && today - monday <= 6) found = number;
    ++number;
  }
  return found;
}

std::string TimeZoneText(int offsetMinutes) {
  // The sign is taken before dividing, since -30 / 60 is 0 and would lose it.
  return fmt::format("UTC{}{}", offsetMinutes < 0 ? "-" : "+", std::abs(offsetMinutes) / 60);
}

std::string ZoneOffsetInHours(int offsetMinutes) {
  return fmt::format("{:02}", std::abs(offsetMinutes) / 60);
}

}  // namespace rebus
