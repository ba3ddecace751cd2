/*
 * Holds the calendar's date and grid arithmetic as functions that depend only on their arguments.
 * LayoutMonth and CopyOffset place days and cells, MonthButtonsFor and MoveShownMonth govern
 * navigation, and CanChooseDay and LookOfDay decide how a day behaves and looks.
 */
#include "daily/calendar_layout.h"

#include <algorithm>

namespace rebus::daily {

int GetDays(int weekday) {
  // Sunday moves from 0 to 7 so that it ends a week starting on Monday.
  return weekday == 0 ? 7 : weekday;
}

MonthLayout LayoutMonth(int year, int month) {
  return MonthLayout{GetDays(Weekday(Date{year, month, 1})), DaysInMonth(year, month)};
}

engine::Vec3 CopyOffset(int copy, float columnStep, float rowStep) {
  // With steps 46 and 47, copy 8 is in column 1, row 1, at (46, -47, 0); y is negative because
  // rows go down.
  return {static_cast<float>(copy % 7) * columnStep, -static_cast<float>(copy / 7) * rowStep, 0.f};
}

MonthButtons MonthButtonsFor(int shownYear, int shownMonth, int startYear, int startMonth) {
  MonthButtons buttons;
  // Counting months makes years comparable: December 2021 is 24264 and January 2022 is 24265.
  const int shown = shownYear * 12 + shownMonth;
  const int start = startYear * 12 + startMonth;
  if (shownYear <= 2021 && shownMonth <= 4) buttons.previous = false;
  if (shown >= start) {
    buttons.next = false;
    if (shown == start) buttons.previous = true;
  }
  return buttons;
}

Date MoveShownMonth(const Date& shown, int months, const Date& start) {
  Date moved = AddMonths(shown, months);
  const Date first{kFirstDailyDate.year, kFirstDailyDate.month, 1};
  if (Date{moved.year, moved.month, 1} < first)
    moved = Date{first.year, first.month, std::min(shown.day, 30)};
  // Both sides use day 1, so only the months are compared; going past the starting month lands on
  // the starting date itself.
  if (Date{moved.year, moved.month, 1} > Date{start.year, start.month, 1}) moved = start;
  return moved;
}

bool CanChooseDay(const Date& cell, const Date& serverDay, const Date& deviceDay) {
  // The earlier of the two dates decides: with the server on 10 May and the device on 9 May, 10
  // May cannot be chosen.
  return !(cell > serverDay) && !(cell > deviceDay) && !(cell < kFirstDailyDate);
}

DayLook LookOfDay(rebusSolutionTypes state, bool chosen, const Date& cell, const Date& serverDay,
                  const Date& deviceDay) {
  DayLook look;
  look.chooseable = CanChooseDay(cell, serverDay, deviceDay);
  look.today = cell == serverDay;
  const bool marked = state == rebusSolutionTypes::TRIED || state == rebusSolutionTypes::DONE;
  // Tested before `chosen`, so a tried or solved day never gets the frame.
  if (marked) {
    look.stateIcon = true;
    look.numberColor = engine::Color::White();
  } else if (chosen) {
    look.chosenFrame = true;
    look.numberColor = engine::Color::White();
  } else {
    look.numberColor =
        (cell > serverDay || cell < kFirstDailyDate) ? kUnchoosableDayColor : kChoosableDayColor;
  }
  return look;
}

}  // namespace rebus::daily
