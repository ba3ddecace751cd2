/*
 * Checks the weekly puzzle's rules as plain function calls, with no engine running: two countdown
 * clocks, the names derived from a week number, the answer read from XML and the opening of a
 * package. The clocks share one table type but wrap at different values, so their tables are
 * separate. The package tests build archives in memory from a generated picture and a fixed answer
 * file, then open them under the names the naming function gives for week 85.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "daily/weekly_countdown.h"
#include "daily/weekly_names.h"
#include "daily/weekly_package.h"
#include "platform/image.h"
#include "platform/package.h"

namespace {

using namespace rebus::daily;

// ---- Countdowns ----

TEST(WeeklyCountdown, StartsFromTheTimeLeftInTheDay) {
  // 14:30:12 is stored as "H" 10, "M" 30, "S" 48: 9:29:48 are left.
  EXPECT_EQ(StartCountdown(10, 30, 48), (Countdown{9, 29, 48}));
  // Stored values are 24 − hour, 60 − minute and 60 − second, so 5, 12, 30 means 19:48:30. Hours
  // and minutes still count the unit already begun, so both lose one.
  EXPECT_EQ(StartCountdown(5, 12, 30), (Countdown{4, 11, 30}));
  // The stored seconds run 1..60: a full 60 (at hh:mm:00) is carried instead of showing "60".
  EXPECT_EQ(StartCountdown(10, 30, 60), (Countdown{9, 30, 0}));
  // The carry runs twice: 60 seconds become 0 and lift the minutes from 59 to 60, which become 0
  // and lift the hours from 0 to 1.
  EXPECT_EQ(StartCountdown(1, 60, 60), (Countdown{1, 0, 0}));  // 23:00:00
  EXPECT_EQ(StartCountdown(1, 1, 1), (Countdown{0, 0, 1}));    // 23:59:59
}

struct TickCase {
  Countdown from;
  Countdown to;
  bool ended;
};

// Seconds pass through 0 before they borrow, so 4:12:1 is followed by 4:12:0. A borrow that takes
// the hours from 1 to 0 reports the end, while a plain tick inside the last hour does not.
TEST(WeeklyCountdown, RollOvers) {
  const TickCase cases[] = {
      {{4, 12, 30}, {4, 12, 29}, false},
      {{4, 12, 0}, {4, 11, 59}, false},  // seconds roll over
      {{4, 0, 0}, {3, 59, 59}, false},   // both roll over
      {{2, 0, 0}, {1, 59, 59}, false},
      {{1, 0, 1}, {1, 0, 0}, false},
      {{1, 0, 0}, {0, 59, 59}, true},  // hours 1 → 0 with both roll-overs: the text empties
      {{0, 0, 5}, {0, 0, 4}, false},
      {{0, 0, 0}, {-1, 59, 59}, true},  // it never counts into negative hours
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CountdownText(c.from));
    const CountdownTick tick = TickCountdown(c.from);
    EXPECT_EQ(tick.next, c.to);
    EXPECT_EQ(tick.ended, c.ended);
  }
  EXPECT_EQ(CountdownText({4, 12, 30}), "04:12:30");
  EXPECT_EQ(CountdownText({0, 5, 9}), "00:05:09");
}

// This clock borrows one tick sooner: a part that would reach 0 becomes 59 instead. From 1:1:1 the
// seconds wrap, the minutes wrap with them and the hours drop to 0, which ends it.
TEST(InGameTimer, SecondsAndMinutesRollOverWhenTheyReachZero) {
  const TickCase cases[] = {
      {{4, 12, 30}, {4, 12, 29}, false},
      {{4, 12, 1}, {4, 11, 59}, false},
      {{4, 1, 1}, {3, 59, 59}, false},
      {{1, 1, 1}, {0, 59, 59}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(InGameTimerText(c.from));
    const CountdownTick tick = TickInGameTimer(c.from);
    EXPECT_EQ(tick.next, c.to);
    EXPECT_EQ(tick.ended, c.ended);
  }
  // Hours are written without a leading zero here, unlike in CountdownText.
  EXPECT_EQ(InGameTimerText({4, 12, 30}), "Осталось: 4ч 12м 30с");
}

// ---- Names ----

TEST(WeeklyNames, PackageAndAssetNamesOfAWeek) {
  struct Case {
    int week;
    const char* web;
    const char* local;
    const char* picture;
    const char* answer;
  };
  const Case cases[] = {
      {85, "http://s/storage/android/w_85_0.pkg", "w_85_0.pkg", "1_85.jpg", "W_85.xml"},
      {119, "http://s/storage/android/w_119_0.pkg", "w_119_0.pkg", "1_119.jpg", "W_119.xml"},
  };
  for (const auto& c : cases) {
    const WeeklyPackageNames names = NamesOfWeek(c.week, "http://s/storage", ".pkg");
    EXPECT_EQ(names.webPath, c.web);
    EXPECT_EQ(names.localPath, c.local);
    EXPECT_EQ(names.pictureName, c.picture);
    EXPECT_EQ(names.answerName, c.answer);
  }
  // The base address and the extension, dot included, come from the arguments; the android folder
  // and the file name are supplied by the function.
  EXPECT_EQ(NamesOfWeek(90, "https://cdn", ".bundle").webPath, "https://cdn/android/w_90_0.bundle");
}

// A real encoded picture, because opening a package decodes it. Four bytes per pixel make 8 * 6 *
// 4 = 192 bytes.
std::string Jpeg() {
  platform::Image image;
  image.width = 8;
  image.height = 6;
  image.pixels.assign(8 * 6 * 4, 200);
  return platform::EncodeJpeg(image);
}

const std::string kAnswerXml = R"(<levels><level body="КОТ"/></levels>)";

// Comments and white space before the first child are stepped over, and a second level is not
// read. A wrong root, a missing or empty body and broken XML give the same nullopt, even when a
// body was already seen before the cut.
TEST(WeeklyAnswer, TheBodyOfTheRootsFirstChildElement) {
  struct Case {
    const char* xml;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {R"(<levels><level body="КОТ"/></levels>)", "КОТ"},
      {"<?xml version=\"1.0\"?>\n<levels>\n  <!-- the week -->\n  <level body=\"ДОМ\"/><level "
       "body=\"X\"/></levels>",
       "ДОМ"},
      {R"(<levels/>)", std::nullopt},
      {R"(<levels><level/></levels>)", std::nullopt},
      {R"(<levels><level body=""/></levels>)", std::nullopt},
      {R"(<other><level body="КОТ"/></other>)", std::nullopt},
      {"not xml at all", std::nullopt},
      {R"(<levels><level body="КОТ"/>)", std::nullopt},  // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(ReadWeeklyAnswer(c.xml), c.answer);
  }
}

TEST(WeeklyPackage, AGoodPackageGivesItsPictureAndAnswer) {
  const WeeklyPackageNames names = NamesOfWeek(85, "http://s", ".pkg");
  std::string error;
  auto content = OpenWeeklyPackage(platform::BuildPackage({{"1_85.jpg", Jpeg()}, {"W_85.xml", kAnswerXml}}),
                                   names, &error);
  ASSERT_TRUE(content) << error;
  EXPECT_EQ(content->answer, "КОТ");
  EXPECT_EQ(content->picture.width, 8);
  EXPECT_EQ(content->picture.height, 6);
  EXPECT_EQ(content->mainAssetName, "1_85.jpg");
  // The package is handed over with the content, so its other entries can still be read.
  ASSERT_NE(content->package, nullptr);
  EXPECT_TRUE(content->package->Has("W_85.xml"));
}

TEST(WeeklyPackage, DamagedOrIncompletePackagesAreRefused) {
  const WeeklyPackageNames names = NamesOfWeek(85, "http://s", ".pkg");
  const std::string good = platform::BuildPackage({{"1_85.jpg", Jpeg()}, {"W_85.xml", kAnswerXml}});
  // Half of an empty string would only repeat the "empty" case below.
  ASSERT_FALSE(good.empty());
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a zip", "<html><body>Not Found</body></html>"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"picture missing", platform::BuildPackage({{"W_85.xml", kAnswerXml}})},
      {"answer missing", platform::BuildPackage({{"1_85.jpg", Jpeg()}})},
      {"another week's assets", platform::BuildPackage({{"1_86.jpg", Jpeg()}, {"W_86.xml", kAnswerXml}})},
      {"no answer in the XML",
       platform::BuildPackage({{"1_85.jpg", Jpeg()}, {"W_85.xml", "<levels><level/></levels>"}})},
      {"the picture is not a picture",
       platform::BuildPackage({{"1_85.jpg", "JFIF? no"}, {"W_85.xml", kAnswerXml}})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Fresh for each case, so a message left by the previous refusal cannot satisfy the check for
    // a reason.
    std::string error;
    EXPECT_FALSE(OpenWeeklyPackage(bytes, names, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
