#pragma once

#include "daily/daily_date.h"
#include "daily/rebus_solution_types.h"
#include "engine/math.h"

namespace rebus::daily {

// Cells of the month grid: 6 rows of 7, Monday first.
inline constexpr int kCalendarCells = 42;

// The column offset of a weekday (0 = Sunday): Monday 1, Tuesday 2, … Saturday 6, Sunday 7.
int GetDays(int weekday);

// Where a month's days go in the grid.
struct MonthLayout {
  int firstColumn = 1;  // GetDays of the month's first day
  int daysInMonth = 0;
  // The cell-list entry that shows day d (the list is the template cell followed by its 41 copies, and
  // entry c >= 1 sits in grid position c - 1): firstColumn + d - 1.
  int EntryOfDay(int day) const { return firstColumn + day - 1; }
  // The grid position (0 = top left, row by row) of day d: firstColumn + d - 2.
  int GridPositionOfDay(int day) const { return firstColumn + day - 2; }
};

// The layout of a month.
MonthLayout LayoutMonth(int year, int month);

// The offset of copy k (0..40) from the template cell: `columnStep` right per column, `rowStep` down per
// row, column k mod 7 and row k div 7.
engine::Vec3 CopyOffset(int copy, float columnStep, float rowStep);

// Which month buttons the calendar shows.
struct MonthButtons {
  bool previous = true;
  bool next = true;
};

// The month buttons for the shown month, given the month the calendar started in (the device's).
// A past month shows both; April 2021 (or earlier) has no previous month; the starting month has no next.
MonthButtons MonthButtonsFor(int shownYear, int shownMonth, int startYear, int startMonth);

// Moves the shown month by `months`, kept within April 2021 … the starting month.
Date MoveShownMonth(const Date& shown, int months, const Date& start);

// A day cell can be chosen: not after the server's date, not after the device's date, not before
// 29 April 2021.
bool CanChooseDay(const Date& cell, const Date& serverDay, const Date& deviceDay);

// Day-number colours.
inline const engine::Color kUnchoosableDayColor = engine::Color::FromBytes(219, 167, 90);
inline const engine::Color kChoosableDayColor = engine::Color::FromBytes(211, 114, 0);

// What a day cell shows.
struct DayLook {
  engine::Color numberColor = kChoosableDayColor;
  bool stateIcon = false;    // the state icon is shown (TRIED, DONE)
  bool chosenFrame = false;  // the frame of a chosen unsolved day is shown
  bool chooseable = true;    // touches are taken
  bool today = false;        // the cell is the server's date
};

// The look of a cell: its state, whether it is the chosen one, and whether it can be chosen. A solved or
// tried day shows its icon and a white number; a chosen unsolved day shows the frame and a white number;
// an unsolved day its number colour by choosability. Idle looks as MISSED.
DayLook LookOfDay(rebusSolutionTypes state, bool chosen, const Date& cell, const Date& serverDay,
                  const Date& deviceDay);

}  // namespace rebus::daily
