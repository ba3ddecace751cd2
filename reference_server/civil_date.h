#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// A calendar date (proleptic Gregorian).
struct CivilDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01 of a date.
int64_t DaysFromCivil(CivilDate date);
// The date of a day count since 1970-01-01.
CivilDate CivilFromDays(int64_t days);
// The UTC date of a Unix time in seconds, shifted by an offset in hours.
CivilDate DateAt(int64_t unixSeconds, int offsetHours);
// Number of days in a month.
int DaysInMonth(int year, int month);
// Reads "yyyy-MM-dd" strictly (two-digit month and day, a real date).
std::optional<CivilDate> ParseDate(std::string_view text);
// Writes "yyyy-MM-dd".
std::string FormatDate(CivilDate date);
// Reads an ISO timestamp "yyyy-MM-ddTHH:mm:ss" (optionally ending in "Z") as UTC Unix seconds.
std::optional<int64_t> ParseIsoTimestamp(std::string_view text);
// Writes a Unix time shifted by an offset in hours as "MM/dd/yyyy HH:mm:ss".
std::string FormatTimeServiceReply(int64_t unixSeconds, int offsetHours);
// Reads a time-zone text "UTC+3", "UTC-5", "UTC+0" into whole hours (-12 to +14).
std::optional<int> ParseZoneText(std::string_view text);

// The first date that has a daily rebus: 29 April 2021.
inline constexpr CivilDate kFirstDailyDate{2021, 4, 29};

}  // namespace refserver
