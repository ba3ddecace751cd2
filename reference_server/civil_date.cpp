/*
 * Converts between calendar dates, day counts, Unix seconds and their text forms. Day counts since
 * 1970-01-01 are the common ground: times are split into days and seconds of the day by floor
 * division, so moments before 1970 work too. The parsers return nullopt for text they refuse and
 * do not throw.
 */
#include "reference_server/civil_date.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace refserver {

namespace {

// Accepts ASCII digits only, so signs and spaces are refused. There is no overflow check; the
// callers read at most four digits.
std::optional<int> ReadDigits(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Plain division rounds towards zero, which would put the second before 1970 on day 0. This rounds
// down: -1 / 86400 gives 0, less 1 for the differing signs and the remainder, so day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t DaysFromCivil(CivilDate date) {
  using namespace std::chrono;
  year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                     day{static_cast<unsigned>(date.day)}};
  return sys_days{ymd}.time_since_epoch().count();
}

CivilDate CivilFromDays(int64_t days) {
  using namespace std::chrono;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CivilDate DateAt(int64_t unixSeconds, int offsetHours) {
  // The offset is added before the division, so it can move the date: 79200 (22:00 on 1 January
  // 1970) with offset 3 becomes 90000, which is day 1, 2 January.
  return CivilFromDays(FloorDiv(unixSeconds + int64_t{offsetHours} * 3600, 86400));
}

// The month must be 1 to 12, as it indexes the table unchecked. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<CivilDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto year = ReadDigits(text, 0, 4);
  auto month = ReadDigits(text, 5, 2);
  auto day = ReadDigits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  // The month is tested before DaysInMonth is called, which keeps the table index in range.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  return CivilDate{*year, *month, *day};
}

std::string FormatDate(CivilDate date) {
  return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::optional<int64_t> ParseIsoTimestamp(std::string_view text) {
  // Once the optional "Z" is gone, the length must be exactly 19, so fractions of a second and
  // offsets such as "+03:00" are refused.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() != 19 || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto date = ParseDate(text.substr(0, 10));
  auto hour = ReadDigits(text, 11, 2);
  auto minute = ReadDigits(text, 14, 2);
  auto second = ReadDigits(text, 17, 2);
  if (!date || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return DaysFromCivil(*date) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

std::string FormatTimeServiceReply(int64_t unixSeconds, int offsetHours) {
  int64_t local = unixSeconds + int64_t{offsetHours} * 3600;
  int64_t days = FloorDiv(local, 86400);
  // Never negative, because days was rounded down: for local = -1, days is -1 and this is 86399,
  // written as 12/31/1969 23:59:59.
  int64_t secondOfDay = local - days * 86400;
  CivilDate date = CivilFromDays(days);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year,
                     secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
}

std::optional<int> ParseZoneText(std::string_view text) {
  if (text.size() < 5 || text.size() > 6 || text.substr(0, 3) != "UTC") return std::nullopt;
  char sign = text[3];
  if (sign != '+' && sign != '-') return std::nullopt;
  std::string_view digits = text.substr(4);
  int hours = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hours);
  // The number must reach the end of the text: "UTC+3x" stops at the x and is refused.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (sign == '-') hours = -hours;
  // Checked after the sign is applied, as the limits differ: "UTC+13" is accepted, "UTC-13" is
  // not.
  if (hours < -12 || hours > 14) return std::nullopt;
  return hours;
}

}  // namespace refserver
