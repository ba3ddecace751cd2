#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;

// A calendar date and time of day.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
};

// The device clock: the system clock, or a set time that runs on with the elapsed-time source.
TimePoint Now();
// Sets the device clock to now; it runs on from there.
void SetDeviceClock(TimePoint now);
// Goes back to the system clock.
void ResetDeviceClock();
// The source of elapsed seconds a set clock runs on with (the engine's unscaled time); empty = real time.
void SetElapsedSource(std::function<double()> seconds);

// The device's offset from UTC in minutes (from the OS at Now(), unless overridden).
int TimeZoneOffsetMinutes();
// Overrides the offset from UTC; nullopt goes back to the OS.
void SetTimeZoneOverride(std::optional<int> minutes);

// The UTC calendar time of a time point.
CivilTime ToUtcTime(TimePoint time);
// The device's local calendar time of a time point (UTC plus TimeZoneOffsetMinutes()).
CivilTime ToLocalTime(TimePoint time);
// The first and last years a calendar time may have to become a time point.
inline constexpr int kMinCivilYear = 1900;
inline constexpr int kMaxCivilYear = 2199;

// The time point of a UTC calendar time (fields out of range are normalised, 13/2021 is 1/2022); nullopt
// when the normalised time falls outside the years kMinCivilYear to kMaxCivilYear.
std::optional<TimePoint> FromUtcTime(const CivilTime& time);

// Parses "yyyy-MM-ddTHH:mm:ss" (or with a blank for T); nullopt when the text is not such a time or its
// year is outside kMinCivilYear to kMaxCivilYear.
std::optional<CivilTime> ParseIsoDateTime(std::string_view text);
// Sets the clock from a local time and, when given, the offset from UTC (the driver's clock command):
// "2021-05-03T14:30:12" with 180 makes Now() 11:30:12 UTC. False (with error) on a bad time.
bool SetDeviceClockLocal(std::string_view localTime, std::optional<int> utcOffsetMinutes, std::string* error);

}  // namespace platform
