#include "platform/clock.h"

#include <ctime>

#include <fmt/format.h>

namespace platform {
namespace {

struct ClockState {
  std::optional<TimePoint> setTime;  // the time the clock was set to
  double elapsedAtSet = 0;           // the elapsed source's reading then
  std::function<double()> elapsed;
  std::optional<int> offsetOverride;
};

ClockState& State() {
  static ClockState state;
  return state;
}

double Elapsed() {
  auto& state = State();
  if (state.elapsed) return state.elapsed();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  out = 0;
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

TimePoint Now() {
  auto& state = State();
  if (!state.setTime) return std::chrono::system_clock::now();
  auto ran = std::chrono::duration<double>(Elapsed() - state.elapsedAtSet);
  return *state.setTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(ran);
}

void SetDeviceClock(TimePoint now) {
  auto& state = State();
  state.setTime = now;
  state.elapsedAtSet = Elapsed();
}

void ResetDeviceClock() {
  State().setTime.reset();
}

void SetElapsedSource(std::function<double()> seconds) {
  TimePoint now = Now();
  bool wasSet = State().setTime.has_value();
  State().elapsed = std::move(seconds);
  if (wasSet) SetDeviceClock(now);  // the set clock continues from the same moment
}

int TimeZoneOffsetMinutes() {
  auto& state = State();
  if (state.offsetOverride) return *state.offsetOverride;
  std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

void SetTimeZoneOverride(std::optional<int> minutes) {
  State().offsetOverride = minutes;
}

CivilTime ToUtcTime(TimePoint time) {
  using namespace std::chrono;
  long long secs = duration_cast<seconds>(time.time_since_epoch()).count();
  if (time < TimePoint(seconds(secs))) --secs;  // floor for times before 1970
  long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  long long rest = secs - days * 86400;
  // Civil date from days (inverse of DaysFromCivil).
  long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  CivilTime out;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (out.month <= 2));
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  out.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return out;
}

CivilTime ToLocalTime(TimePoint time) {
  return ToUtcTime(time + std::chrono::minutes(TimeZoneOffsetMinutes()));
}

TimePoint FromUtcTime(const CivilTime& time) {
  // Months out of range carry into years; the rest carries through seconds.
  long long month0 = time.month - 1;
  long long year = time.year + (month0 >= 0 ? month0 / 12 : -((11 - month0) / 12));
  month0 -= (year - time.year) * 12;
  long long days = DaysFromCivil(year, static_cast<unsigned>(month0 + 1), 1) + time.day - 1;
  long long secs = days * 86400 + time.hour * 3600LL + time.minute * 60LL + time.second;
  return TimePoint(std::chrono::seconds(secs));
}

std::optional<CivilTime> ParseIsoDateTime(std::string_view text) {
  CivilTime t;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
    return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  // The day must exist in its month (no 31 April, 29 February only in leap years).
  if (ToUtcTime(FromUtcTime(t)).day != t.day) return std::nullopt;
  t.weekday = ToUtcTime(FromUtcTime(t)).weekday;
  return t;
}

bool SetDeviceClockLocal(std::string_view localTime, std::optional<int> utcOffsetMinutes,
                         std::string* error) {
  auto parsed = ParseIsoDateTime(localTime);
  if (!parsed) {
    if (error) *error = fmt::format("not a time of the form yyyy-MM-ddTHH:mm:ss: \"{}\"", localTime);
    return false;
  }
  if (utcOffsetMinutes && (*utcOffsetMinutes < -14 * 60 || *utcOffsetMinutes > 14 * 60)) {
    if (error) *error = fmt::format("offset from UTC out of range: {} minutes", *utcOffsetMinutes);
    return false;
  }
  if (utcOffsetMinutes) SetTimeZoneOverride(*utcOffsetMinutes);
  SetDeviceClock(FromUtcTime(*parsed) - std::chrono::minutes(TimeZoneOffsetMinutes()));
  return true;
}

}  // namespace platform
