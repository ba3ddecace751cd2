/*
 * Checks the device layer: data and temp folders, the stored device id, the network answer, the
 * settable clock, civil time conversion and seeded random numbers. The layer keeps state for the
 * whole process, so DeviceTest gives each test its own folder and afterwards resets the clock, the
 * elapsed source, the time zone and the network override. The clock tests combine a set time, an
 * elapsed-time source that moves it on, and an offset that turns the instant into local time.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "platform/device.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/rebus-device-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    platform::SetDataDir(dir_.string());
  }
  void TearDown() override {
    platform::ResetDeviceClock();
    platform::SetElapsedSource(nullptr);
    platform::SetTimeZoneOverride(std::nullopt);
    platform::SetNetworkOverride(std::nullopt);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(DeviceTest, FoldersEndWithASeparatorAndExist) {
  EXPECT_EQ(platform::DataDir(), dir_.string() + "/");
  EXPECT_TRUE(platform::TempDir().ends_with("/"));
  EXPECT_TRUE(fs::is_directory(platform::TempDir()));
  // Neither "new" nor "deep" exists yet, so SetDataDir has to create the whole chain.
  platform::SetDataDir((dir_ / "new" / "deep").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "deep"));
}

TEST_F(DeviceTest, DeviceIdIsCreatedOnceAndKept) {
  std::string id = platform::DeviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  std::string stored;
  // The id must be on disk as soon as DeviceId has returned it, or a later run could not find it.
  ASSERT_TRUE(platform::ReadWholeFile(dir_.string() + "/device_id", stored));
  EXPECT_EQ(stored, id);

  platform::SetDataDir(dir_.string());  // a later run of the same data folder
  EXPECT_EQ(platform::DeviceId(), id);

  fs::path other = dir_ / "other";
  platform::SetDataDir(other.string());
  EXPECT_NE(platform::DeviceId(), id);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // folder is set again. A stored text that is not an id must be replaced by a new one of 32
  // characters.
  std::ofstream(other / "device_id") << "garbage";
  platform::SetDataDir(other.string());
  std::string fresh = platform::DeviceId();
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_NE(fresh, "garbage");
}

TEST_F(DeviceTest, NetworkOverrideWinsOverTheRealCheck) {
  platform::SetNetworkProbeUrl("http://127.0.0.1:8080");
  EXPECT_TRUE(platform::IsNetworkReachable());  // a server on this machine is always reachable
  // The probe has just answered true, so false here can come only from the override.
  platform::SetNetworkOverride(false);
  EXPECT_FALSE(platform::IsNetworkReachable());
  platform::SetNetworkOverride(true);
  platform::SetNetworkProbeUrl("http://[::1]:1/");
  EXPECT_TRUE(platform::IsNetworkReachable());
}

TEST_F(DeviceTest, DriverClockSetsLocalTimeAndRunsOnWithElapsedTime) {
  double elapsed = 100.0;
  // The elapsed time is a local variable, so the test moves the clock by hand without waiting.
  platform::SetElapsedSource([&] { return elapsed; });
  std::string error;
  ASSERT_TRUE(platform::SetDeviceClockLocal("2021-05-03T14:30:12", 180, &error)) << error;
  EXPECT_EQ(platform::TimeZoneOffsetMinutes(), 180);
  // 14:30:12 local at 180 minutes ahead of UTC is 11:30:12 UTC.
  platform::CivilTime utc = platform::ToUtcTime(platform::Now());
  EXPECT_EQ(utc.year, 2021);
  EXPECT_EQ(utc.month, 5);
  EXPECT_EQ(utc.day, 3);
  EXPECT_EQ(utc.hour, 11);
  EXPECT_EQ(utc.minute, 30);
  EXPECT_EQ(utc.second, 12);
  EXPECT_EQ(utc.weekday, 1);  // a Monday

  // 10 h and 48 s after 14:30:12 is 00:31:00 on the next day: the 48 s fill up the minute, and the
  // hours pass midnight.
  elapsed += 10 * 3600 + 48;  // runs past local midnight
  platform::CivilTime local = platform::ToLocalTime(platform::Now());
  EXPECT_EQ(local.day, 4);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.minute, 31);
  EXPECT_EQ(local.second, 0);

  platform::ResetDeviceClock();
  // Back on the system clock; the 5 s allow for the time between the two readings.
  EXPECT_LT(abs(duration_cast<seconds>(platform::Now() - system_clock::now()).count()), 5);
}

TEST_F(DeviceTest, BadClockTimesAreRefused) {
  // Text is checked strictly, field by field: month 13 and hour 24 are refused here, while
  // FromUtcTime carries them into the next year or day.
  for (const char* text : {"2021-02-29T00:00:00", "2021-04-31T10:00:00", "2021-05-03T24:00:00", "2021-05-03",
                           "03.05.2021 14:30:12", "2021-13-01T00:00:00", ""}) {
    std::string error;
    EXPECT_FALSE(platform::SetDeviceClockLocal(text, 0, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // 20 hours is too large an offset; 14 hours, used further down, is still accepted.
  EXPECT_FALSE(platform::SetDeviceClockLocal("2021-05-03T14:30:12", 20 * 60, &error));
  // A space may stand in place of the T, and 29 February is valid in a leap year.
  EXPECT_TRUE(platform::SetDeviceClockLocal("2024-02-29 23:59:59", -300, &error)) << error;
  EXPECT_EQ(platform::ToUtcTime(platform::Now()).day, 1);  // 04:59:59 UTC on 1 March
}

TEST(CivilTimeTest, UtcConversionsRoundTrip) {
  struct Case {
    long long seconds;
    platform::CivilTime utc;
  };
  // The last field is the weekday counted from Sunday as 0, so Thursday, 1 January 1970, has 4.
  // The row for -1 checks that times before 1970 round down to the previous day and not towards
  // zero.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 4}},
      {-1, {1969, 12, 31, 23, 59, 59, 3}},
      {951782400, {2000, 2, 29, 0, 0, 0, 2}},
      {1620052212, {2021, 5, 3, 14, 30, 12, 1}},
      {4102444799, {2099, 12, 31, 23, 59, 59, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    platform::TimePoint t{seconds(c.seconds)};
    platform::CivilTime got = platform::ToUtcTime(t);
    EXPECT_EQ(got.year, c.utc.year);
    EXPECT_EQ(got.month, c.utc.month);
    EXPECT_EQ(got.day, c.utc.day);
    EXPECT_EQ(got.hour, c.utc.hour);
    EXPECT_EQ(got.minute, c.utc.minute);
    EXPECT_EQ(got.second, c.utc.second);
    EXPECT_EQ(got.weekday, c.utc.weekday);
    EXPECT_EQ(platform::FromUtcTime(c.utc), t);
  }
}

TEST(CivilTimeTest, OnlyYearsInTheSupportedRangeBecomeTimePoints) {
  // The extremes of int check that carrying from one field to the next does not overflow.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    platform::CivilTime utc;
    std::optional<long long> seconds;  // since 1970, or refused
  };
  // The range is 1900 to 2199 and is judged after the fields are normalised. {2021, 1, 1, 24, 0,
  // -1} is one day less a second, which is 23:59:59 on 1 January, and is accepted.
  const Case cases[] = {
      {{1900, 1, 1, 0, 0, 0}, -2208988800},
      {{1899, 12, 31, 23, 59, 59}, std::nullopt},
      {{2199, 12, 31, 23, 59, 59}, 7258118399},
      {{2200, 1, 1, 0, 0, 0}, std::nullopt},
      {{2199, 12, 31, 23, 59, 60}, std::nullopt},  // normalised into 2200
      {{2199, 13, 1, 0, 0, 0}, std::nullopt},
      {{2021, 13, 1, 0, 0, 0}, 1640995200},  // 1 January 2022
      {{2021, 0, 1, 0, 0, 0}, 1606780800},   // 1 December 2020
      {{2021, 3, 0, 0, 0, 0}, 1614470400},   // 28 February 2021
      {{2021, 1, 1, 24, 0, -1}, 1609545599},
      {{9999, 12, 31, 23, 59, 59}, std::nullopt},
      {{0, 1, 1, 0, 0, 0}, std::nullopt},
      {{-1, 1, 1, 0, 0, 0}, std::nullopt},
      {{kMax, kMax, kMax, kMax, kMax, kMax}, std::nullopt},
      {{kMin, kMin, kMin, kMin, kMin, kMin}, std::nullopt},
      {{2021, kMax, 1, 0, 0, 0}, std::nullopt},
      {{2021, 1, kMin, 0, 0, 0}, std::nullopt},
      {{2021, 1, 1, 0, 0, kMax}, 3756942847},    // 68 years of seconds carry into 2089
      {{2150, 1, 1, 0, 0, kMax}, std::nullopt},  // and into 2218
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.utc.year << "-" << c.utc.month << "-" << c.utc.day << " "
                                      << c.utc.hour << ":" << c.utc.minute << ":" << c.utc.second);
    std::optional<platform::TimePoint> got = platform::FromUtcTime(c.utc);
    // Fatal, because the expected value is dereferenced below and must exist whenever a result
    // does.
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) {
      EXPECT_EQ(duration_cast<seconds>(got->time_since_epoch()).count(), *c.seconds);
    }
  }
  // Every day of the range round-trips, leap days included.
  platform::TimePoint day{seconds(-2208988800)};
  int days = 0;
  // The end is 1 January 2200, the first instant outside the range, so the last day tried is 31
  // December 2199.
  for (platform::TimePoint end{seconds(7258118400)}; day < end; day += hours(24), ++days) {
    platform::CivilTime civil = platform::ToUtcTime(day);
    ASSERT_EQ(platform::FromUtcTime(civil), day) << civil.year << "-" << civil.month << "-" << civil.day;
  }
  // 1900 to 2199 has 75 years divisible by 4; without 1900 and 2100 that leaves 73 leap days,
  // 109573 days in all.
  EXPECT_EQ(days, 300 * 365 + 73);  // 1900 and 2100 are not leap years
}

TEST_F(DeviceTest, ClockTimesOutsideTheRangeAreRefusedAndTheEdgesHold) {
  struct Case {
    const char* text;
    int offset;
    bool ok;
  };
  // The year limit applies to the local text, not to the instant: 2199-12-31T23:59:59 at -840
  // minutes is accepted although it is 13:59:59 on 1 January 2200 in UTC.
  const Case cases[] = {
      {"9999-12-31T23:59:59", 0, false},  {"0000-01-01T00:00:00", 0, false},
      {"1899-12-31T23:59:59", 0, false},  {"2200-01-01T00:00:00", 0, false},
      {"1900-01-01T00:00:00", 840, true}, {"2199-12-31T23:59:59", -840, true},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(platform::SetDeviceClockLocal(c.text, c.offset, &error), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_NE(error.find("year out of range"), std::string::npos) << error;
    }
  }
  ASSERT_TRUE(platform::SetDeviceClockLocal("2199-12-31T23:59:59", -840, nullptr));
  EXPECT_EQ(platform::ToLocalTime(platform::Now()).year, 2199);
  EXPECT_EQ(platform::ToUtcTime(platform::Now()).year, 2200);

  // The ends of the clock itself hold instead of wrapping, however far the elapsed time runs.
  double elapsed = 0;
  platform::SetElapsedSource([&] { return elapsed; });
  // With the clock within an hour of its maximum, adding 14 hours would overflow, so the
  // conversion to local time has to stop at the end too.
  platform::SetTimeZoneOverride(14 * 60);
  platform::SetDeviceClock(platform::TimePoint::max() - hours(1));
  // 0 leaves the clock an hour short of its end, 7200 s would carry it an hour past, and 1e300 in
  // either direction is far more than a time point can hold.
  for (double run : {0.0, 7200.0, 1e300, -1e300}) {
    elapsed = run;
    platform::TimePoint now = platform::Now();
    EXPECT_EQ(platform::ToLocalTime(now).year, platform::ToUtcTime(now).year);  // both at the clock's end
    EXPECT_GE(platform::ToUtcTime(now).year, 1677);
  }
  elapsed = 7200;
  // A wrapped sum would land in the distant past and fail this comparison.
  EXPECT_GT(platform::Now(), platform::TimePoint::max() - hours(1));
  // The same check mirrored at the minimum, with a negative offset pulling local time below it.
  platform::SetTimeZoneOverride(-14 * 60);
  platform::SetDeviceClock(platform::TimePoint::min() + hours(1));
  elapsed = -1e300;
  EXPECT_LT(platform::Now(), platform::TimePoint::min() + hours(1));
  EXPECT_EQ(platform::ToLocalTime(platform::Now()).year, 1677);
  // The source refers to the local variable elapsed, so it is removed before that variable goes
  // out of scope.
  platform::SetElapsedSource({});
}

TEST(RandomTest, SeedRepeatsTheSequence) {
  platform::SeedRandom(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(platform::RandomInt(0, 1000));
  platform::SeedRandom(7);
  // The bounds must match those of the first run, since the same seed is only expected to repeat
  // the same calls.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(platform::RandomInt(0, 1000), first[i]);
  for (int i = 0; i < 1000; ++i) {
    // Both bounds of RandomInt are included, while RandomFloat01 may return 0 but not 1.
    int v = platform::RandomInt(-2, 2);
    EXPECT_TRUE(v >= -2 && v <= 2);
    float f = platform::RandomFloat01();
    EXPECT_TRUE(f >= 0.f && f < 1.f);
  }
  // Equal bounds are a valid range with a single value.
  EXPECT_EQ(platform::RandomInt(5, 5), 5);
}

}  // namespace
