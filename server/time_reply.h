#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rebus {

// The fields of a time service reply "MM/dd/yyyy HH:mm:ss", read by position.
struct TimeReading {
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Reads month (0-1), day (3-4), hour (11-12), minute (14-15) and second (17-18), each character one
// decimal digit (a non-digit counts 0); nullopt for a reply shorter than 19 characters.
std::optional<TimeReading> ReadTimeReply(std::string_view reply);

// The weekly rebus number of a day of the year (the Mondays from 3 May to 27 December: 85..119), or none.
std::optional<int> WeeklyRebusNumber(int month, int day);

// The weekly rebus number of the week a day falls in (its Monday of the table, up to six days before), or
// none.
std::optional<int> WeeklyRebusNumberOfWeek(int month, int day);

// The device's time zone as "UTC+3", "UTC-5", "UTC+0": sign and whole hours, minutes dropped.
std::string TimeZoneText(int offsetMinutes);
// The hours of the offset without sign, two digits ("05" for -5:00, "05" for +5:30).
std::string ZoneOffsetInHours(int offsetMinutes);

}  // namespace rebus
