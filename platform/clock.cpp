#include "platform/clock.h"

#include <algorithm>
#include <cmath>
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
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Seconds since 1970 of a UTC calendar time, normalised; exact for any int fields (no overflow).
long long SecondsFromCivil(const CivilTime& time) {
  // Months out of range carry into years; the rest carries through seconds.
  long long month0 = time.month - 1LL;
  long long year = time.year + (month0 >= 0 ? month0 / 12 : -((11 - month0) / 12));
  month0 -= (year - time.year) * 12;
  long long days = DaysFromCivil(year, static_cast<unsigned>(month0 + 1), 1) + time.day - 1LL;
  return days * 86400 + time.hour * 3600LL + time.minute * 60LL + time.second;
}

// The seconds of the first and the last second of the convertible years.
constexpr long long kMinSeconds = DaysFromCivil(kMinCivilYear, 1, 1) * 86400;
constexpr long long kMaxSeconds = DaysFromCivil(kMaxCivilYear + 1LL, 1, 1) * 86400 - 1;

// A time point moved by whole seconds (at most about 30 million years either way), held at the ends of
// the clock's range instead of overflowing.
TimePoint AddSecondsSaturating(TimePoint time, long long secs) {
  using namespace std::chrono;
  constexpr long long kLimit = 1'000'000'000'000'000;
  const seconds whole = floor<seconds>(time.time_since_epoch());
  const auto rest = time.time_since_epoch() - whole;  // below one second
  const long long lowest = ceil<seconds>(TimePoint::min().time_since_epoch()).count() + 1;
  const long long highest = floor<seconds>(TimePoint::max().time_since_epoch()).count() - 1;
  const long long target = std::clamp(whole.count() + std::clamp(secs, -kLimit, kLimit), lowest, highest);
  return TimePoint(seconds(target)) + duration_cast<TimePoint::duration>(rest);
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
  // Whole seconds saturate at the clock's ends; the fraction is dropped there.
  const double ran = std::clamp(Elapsed() - state.elapsedAtSet, -1e15, 1e15);
  if (std::isnan(ran)) return *state.setTime;
  const double whole = std::floor(ran);
  TimePoint at = AddSecondsSaturating(*state.setTime, static_cast<long long>(whole));
  auto fraction = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(ran - whole));
  return at <= TimePoint::max() - fraction ? at + fraction : at;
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
  return ToUtcTime(AddSecondsSaturating(time, TimeZoneOffsetMinutes() * 60LL));
}

std::optional<TimePoint> FromUtcTime(const CivilTime& time) {
  const long long secs = SecondsFromCivil(time);
  if (secs < kMinSeconds || secs > kMaxSeconds) return std::nullopt;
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
  // The year must be convertible and the day must exist in its month (no 31 April, 29 February only in
  // leap years).
  const std::optional<TimePoint> at = FromUtcTime(t);
  if (!at) return std::nullopt;
  const CivilTime back = ToUtcTime(*at);
  if (back.day != t.day) return std::nullopt;
  t.weekday = back.weekday;
  return t;
}

bool SetDeviceClockLocal(std::string_view localTime, std::optional<int> utcOffsetMinutes,
                         std::string* error) {
  auto parsed = ParseIsoDateTime(localTime);
  if (!parsed) {
    if (error) {
      int year = 0;
      if (localTime.size() == 19 && Digits(localTime, 0, 4, year) &&
          (year < kMinCivilYear || year > kMaxCivilYear))
        *error = fmt::format("year out of range ({} to {}): \"{}\"", kMinCivilYear, kMaxCivilYear, localTime);
      else
        *error = fmt::format("not a time of the form yyyy-MM-ddTHH:mm:ss: \"{}\"", localTime);
    }
    return false;
  }
  if (utcOffsetMinutes && (*utcOffsetMinutes < -14 * 60 || *utcOffsetMinutes > 14 * 60)) {
    if (error) *error = fmt::format("offset from UTC out of range: {} minutes", *utcOffsetMinutes);
    return false;
  }
  if (utcOffsetMinutes) SetTimeZoneOverride(*utcOffsetMinutes);
  SetDeviceClock(*FromUtcTime(*parsed) - std::chrono::minutes(TimeZoneOffsetMinutes()));
  return true;
}

}  // namespace platform
