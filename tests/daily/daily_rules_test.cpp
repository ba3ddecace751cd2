/*
 * Checks the daily mode's rules as plain functions, with no engine, server or clock: each date is
 * passed in, so the results do not depend on the day of the run. The cases build on each other,
 * from reading and moving dates, through placing a month in a Monday-first grid, to deciding which
 * days can be chosen and how they look. Tables hold the inputs next to the expected results, and a
 * trace names the failing row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "daily/brain_animation_helper.h"
#include "daily/calendar_layout.h"
#include "daily/daily_date.h"
#include "daily/daily_timer.h"
#include "daily/hint_daily.h"
#include "daily/rebus_solution_types.h"

namespace {

using rebus::rebusSolutionTypes;
using namespace rebus::daily;

// ---- Dates ----

TEST(DailyDate, ReadsOnlyRealDaysWrittenYyyyMmDd) {
  EXPECT_EQ(ParseDate("2021-05-03"), (Date{2021, 5, 3}));
  EXPECT_EQ(ParseDate("2024-02-29"), (Date{2024, 2, 29}));
  // Covers days that do not exist, such as 29 February of a common year, as well as wrong forms.
  // "20210503xx" has the right length of ten but no dashes, and the last entry is a good date with
  // a trailing blank.
  for (const char* bad :
       {"2021-02-29", "2021-13-01", "2021-04-31", "2021-5-3", "2021/05/03", "", "20210503xx", "2021-05-03 "})
    EXPECT_EQ(ParseDate(bad), std::nullopt) << bad;
  EXPECT_EQ(FormatDate({2021, 5, 3}), "2021-05-03");
  EXPECT_EQ(FormatShortDate({2021, 5, 3}), "21-05-03");
}

TEST(DailyDate, MovingByMonthsKeepsTheDayWhereTheMonthHasIt) {
  // February has no 31st, so the day is cut to the last one of the month: 28 in 2021, but 29 in
  // the leap year 2024 below.
  EXPECT_EQ(AddMonths({2021, 3, 31}, -1), (Date{2021, 2, 28}));
  EXPECT_EQ(AddMonths({2024, 1, 31}, 1), (Date{2024, 2, 29}));
  // Month 12 + 1 carries into January of the next year, and the line below borrows back the same
  // way.
  EXPECT_EQ(AddMonths({2021, 12, 15}, 1), (Date{2022, 1, 15}));
  EXPECT_EQ(AddMonths({2022, 1, 15}, -1), (Date{2021, 12, 15}));
  EXPECT_EQ(AddMonths({2022, 5, 3}, -12), (Date{2021, 5, 3}));
}

TEST(DailyDate, TitlesAreRussianMonthAndYear) {
  // Months are counted from 1, so 5 is May and 12 is December.
  EXPECT_EQ(RussianMonthYear(2021, 5), "Май 2021 г.");
  EXPECT_EQ(RussianMonthYear(2022, 1), "Январь 2022 г.");
  EXPECT_EQ(RussianMonthYear(2021, 12), "Декабрь 2021 г.");
}

// ---- Month layout ----

struct MonthCase {
  int year, month;
  int firstColumn;  // Monday 1 … Sunday 7
  int days;
};

class MonthLayoutTest : public ::testing::TestWithParam<MonthCase> {};

// Three ways of counting meet here: columns and list entries start at 1, grid positions at 0. May
// 2021 starts on a Saturday, so day 1 has column 6, position 5 and entry 6.
TEST_P(MonthLayoutTest, DayOneSitsInItsWeekdaysColumnAndTheMonthFitsTheGrid) {
  const MonthCase c = GetParam();
  const MonthLayout layout = LayoutMonth(c.year, c.month);
  EXPECT_EQ(layout.firstColumn, c.firstColumn);
  EXPECT_EQ(layout.daysInMonth, c.days);
  EXPECT_EQ(layout.GridPositionOfDay(1), c.firstColumn - 1);
  EXPECT_EQ(layout.GridPositionOfDay(1) % 7, c.firstColumn - 1);  // Monday-first columns
  EXPECT_EQ(layout.EntryOfDay(1), c.firstColumn);                 // list entry c sits in position c - 1
  // The longest case is August 2021: day 31 sits in position 6 + 30 = 36, so the grid needs at
  // least 37 cells.
  EXPECT_LT(layout.GridPositionOfDay(c.days), kCalendarCells);
  // Consecutive days in consecutive positions.
  EXPECT_EQ(layout.GridPositionOfDay(c.days) - layout.GridPositionOfDay(1), c.days - 1);
}

// The first seven months start on each weekday once, and the rest are Februaries of 28 and 29
// days, including both century rules.
INSTANTIATE_TEST_SUITE_P(EveryWeekdayAndFebruaries, MonthLayoutTest,
                         ::testing::Values(MonthCase{2021, 3, 1, 31},   // starts on a Monday
                                           MonthCase{2021, 6, 2, 30},   // Tuesday
                                           MonthCase{2021, 9, 3, 30},   // Wednesday
                                           MonthCase{2021, 4, 4, 30},   // Thursday
                                           MonthCase{2021, 10, 5, 31},  // Friday
                                           MonthCase{2021, 5, 6, 31},   // Saturday
                                           MonthCase{2021, 8, 7, 31},   // Sunday, 31 days: six rows
                                           MonthCase{2021, 2, 1,
                                                     28},  // a February that fills four rows exactly
                                           MonthCase{2024, 2, 4, 29},   // leap February
                                           MonthCase{2000, 2, 2, 29},   // leap by the 400-year rule
                                           MonthCase{2100, 2, 1, 28}),  // no leap by the 100-year rule
                         [](const auto& info) {
                           // The test framework needs names that are unique and made of letters
                           // and digits, so a month may be listed only once. March 2021 becomes
                           // Y2021M3.
                           return "Y" + std::to_string(info.param.year) + "M" +
                                  std::to_string(info.param.month);
                         });

TEST(MonthLayout, ASundayMonthOf31DaysNeedsTheSixthRow) {
  const MonthLayout august = LayoutMonth(2021, 8);
  EXPECT_EQ(august.GridPositionOfDay(1), 6);
  // Position 36 divided by 7 gives row 5 counted from 0, which is the sixth row.
  EXPECT_EQ(august.GridPositionOfDay(31) / 7, 5);
}

TEST(MonthLayout, CopiesStepRightByColumnAndDownByRow) {
  EXPECT_EQ(CopyOffset(0, 46, 47), engine::Vec3(0, 0, 0));
  EXPECT_EQ(CopyOffset(6, 46, 47), engine::Vec3(276, 0, 0));
  EXPECT_EQ(CopyOffset(7, 46, 47), engine::Vec3(0, -47, 0));
  // Index 40 is 5 * 7 + 5, so row 5 and column 5: 5 * 46 = 230 to the right and 5 * 47 = 235 down.
  // Down is negative y.
  EXPECT_EQ(CopyOffset(40, 46, 47), engine::Vec3(230, -235, 0));
}

struct ButtonsCase {
  Date shown, start;
  bool previous, next;
};

// The lower limit is one month of one year. Comparing the month number alone would wrongly hide
// the previous button in April 2022.
TEST(MonthLayout, MonthButtonsSpanApril2021ToTheStartingMonth) {
  const ButtonsCase cases[] = {
      {{2021, 4, 1}, {2021, 9, 5}, false, true},  // the first month has no previous
      {{2021, 5, 1}, {2021, 9, 5}, true, true},   // a past month shows both
      {{2021, 9, 5}, {2021, 9, 5}, true, false},  // the starting month has no next
      {{2022, 4, 1}, {2022, 6, 1}, true, true},   // April of a later year has a previous
      {{2022, 1, 1}, {2022, 1, 9}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatDate(c.shown));
    // Only year and month are passed, so the day in a case does not matter.
    const MonthButtons buttons = MonthButtonsFor(c.shown.year, c.shown.month, c.start.year, c.start.month);
    EXPECT_EQ(buttons.previous, c.previous);
    EXPECT_EQ(buttons.next, c.next);
  }
}

TEST(MonthLayout, MovesStayBetweenApril2021AndTheStartingMonth) {
  const Date start{2022, 3, 10};
  EXPECT_EQ(MoveShownMonth({2022, 3, 10}, -1, start), (Date{2022, 2, 10}));
  EXPECT_EQ(MoveShownMonth({2022, 3, 10}, 1, start), start);
  // June 2021 plus 12 months is June 2022, later than March 2022, so the result is the starting
  // date itself.
  EXPECT_EQ(MoveShownMonth({2021, 6, 10}, 12, start), start);  // a year on would pass the starting month
  // May 2021 minus 12 months is May 2020, before the first month, so the move stops at April 2021.
  EXPECT_EQ(MoveShownMonth({2021, 5, 10}, -12, start), (Date{2021, 4, 10}));
}

// ---- Day cells ----

struct DayCase {
  // One row of the table: a day's stored state and choice, the three dates that are compared, then
  // the expected look.
  const char* name;
  rebusSolutionTypes state;
  bool chosen;
  Date cell, server, device;
  bool chooseable;
  engine::Color number;
  bool icon, frame, today;
};

// A day can be chosen from 2021-04-29 up to the earlier of the server's and the device's date. The
// number's colour and the today mark follow the server's date alone, so in the last case the day
// looks open and is marked as today although the device's date still blocks it. A chosen missed
// day gets the frame, while solved and tried days show an icon instead.
TEST(DayCells, StateChoosabilityAndLook) {
  const engine::Color white = engine::Color::White();
  const Date may15{2021, 5, 15};
  const DayCase cases[] = {
      {"after the server's date",
       rebusSolutionTypes::MISSED,
       false,
       {2021, 5, 16},
       may15,
       may15,
       false,
       kUnchoosableDayColor,
       false,
       false,
       false},
      {"the server's date", rebusSolutionTypes::MISSED, false, may15, may15, may15, true, kChoosableDayColor,
       false, false, true},
      {"a missed past day",
       rebusSolutionTypes::MISSED,
       false,
       {2021, 5, 2},
       may15,
       may15,
       true,
       kChoosableDayColor,
       false,
       false,
       false},
      {"a missed day chosen",
       rebusSolutionTypes::MISSED,
       true,
       {2021, 5, 2},
       may15,
       may15,
       true,
       white,
       false,
       true,
       false},
      {"solved",
       rebusSolutionTypes::DONE,
       false,
       {2021, 5, 3},
       may15,
       may15,
       true,
       white,
       true,
       false,
       false},
      {"tried and chosen",
       rebusSolutionTypes::TRIED,
       true,
       {2021, 5, 4},
       may15,
       may15,
       true,
       white,
       true,
       false,
       false},
      {"idle looks missed",
       rebusSolutionTypes::Idle,
       false,
       {2021, 5, 4},
       may15,
       may15,
       true,
       kChoosableDayColor,
       false,
       false,
       false},
      {"before the first daily rebus",
       rebusSolutionTypes::MISSED,
       false,
       {2021, 4, 28},
       may15,
       may15,
       false,
       kUnchoosableDayColor,
       false,
       false,
       false},
      {"the first daily rebus",
       rebusSolutionTypes::MISSED,
       false,
       {2021, 4, 29},
       may15,
       may15,
       true,
       kChoosableDayColor,
       false,
       false,
       false},
      {"after the device's date",
       rebusSolutionTypes::MISSED,
       false,
       may15,
       may15,
       {2021, 5, 14},
       false,
       kChoosableDayColor,
       false,
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rule is checked on its own and again through the look, so the two cannot drift apart.
    EXPECT_EQ(CanChooseDay(c.cell, c.server, c.device), c.chooseable);
    const DayLook look = LookOfDay(c.state, c.chosen, c.cell, c.server, c.device);
    EXPECT_EQ(look.chooseable, c.chooseable);
    EXPECT_EQ(look.numberColor, c.number);
    EXPECT_EQ(look.stateIcon, c.icon);
    EXPECT_EQ(look.chosenFrame, c.frame);
    EXPECT_EQ(look.today, c.today);
  }
}

TEST(DayCells, StatesAreNamedExactly) {
  EXPECT_EQ(rebus::ParseSolution("TRIED"), rebusSolutionTypes::TRIED);
  EXPECT_EQ(rebus::ParseSolution("DONE"), rebusSolutionTypes::DONE);
  EXPECT_EQ(rebus::ParseSolution("MISSED"), rebusSolutionTypes::MISSED);
  EXPECT_EQ(rebus::ParseSolution("Idle"), rebusSolutionTypes::Idle);
  // Names are matched by exact case, and an unknown one gives no value, not a default state.
  for (const char* other : {"done", "IDLE", "", "SOLVED"})
    EXPECT_EQ(rebus::ParseSolution(other), std::nullopt);
  // These numbers fix both ends of the enumeration, so reordering it or adding a state before Idle
  // fails here.
  EXPECT_EQ(static_cast<int>(rebusSolutionTypes::TRIED), 0);
  EXPECT_EQ(static_cast<int>(rebusSolutionTypes::Idle), 3);
}

// The rest of the day is 24:00:00 minus the time: 21:15:30 leaves 2:44:30. Hours have no leading
// zero, minutes and seconds have two digits, and midnight itself counts as a full day.
TEST(DailyTimer, CountsDownToTheDevicesMidnight) {
  EXPECT_EQ(rebus::DailyTimer::TimeToMidnight(21, 15, 30), "2:44:30");
  EXPECT_EQ(rebus::DailyTimer::TimeToMidnight(0, 0, 0), "24:00:00");
  EXPECT_EQ(rebus::DailyTimer::TimeToMidnight(23, 59, 59), "0:00:01");
  EXPECT_EQ(rebus::DailyTimer::TimeToMidnight(12, 0, 0), "12:00:00");
}

TEST(HintTexts, LetterCountAndPercentages) {
  // The count stands between two blanks on each side, and the text is compared exactly.
  EXPECT_EQ(rebus::HintDaily::LetterCountText(6), "у этого ребуса ответ состоит из  6  букв");
  EXPECT_EQ(rebus::BrainAnimationHelper::ReplaceNumbers("Этот ребус разгадали 35% игроков", 12),
            "Этот ребус разгадали 12% игроков");
  // A decimal is one number, with or without a digit before its point, so "3.5" becomes a single
  // 9, not "9.9".
  EXPECT_EQ(rebus::BrainAnimationHelper::ReplaceNumbers("3.5 и .5 и 7", 9), "9 и 9 и 9");
  EXPECT_EQ(rebus::BrainAnimationHelper::ReplaceNumbers("без чисел", 9), "без чисел");
  // A point with no digit after it is not part of the number: "3." keeps its point and a lone
  // point stays, while "12.25" is replaced whole and its percent sign is kept.
  EXPECT_EQ(rebus::BrainAnimationHelper::ReplaceNumbers("3. и . и 12.25%", 9), "9. и . и 9%");
}

}  // namespace
