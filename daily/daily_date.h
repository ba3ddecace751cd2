#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace rebus::daily {

// A calendar date of the daily rebus ("yyyy-MM-dd" on the wire and in store keys).
struct Date {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  auto operator<=>(const Date&) const = default;
};

// The first day that has a daily rebus.
inline constexpr Date kFirstDailyDate{2021, 4, 29};

// Reads "yyyy-MM-dd" strictly (four, two and two digits, a real day); nullopt otherwise.
std::optional<Date> ParseDate(std::string_view text);
// "yyyy-MM-dd".
std::string FormatDate(const Date& date);
// "yy-MM-dd" (the analytics event of a solve).
std::string FormatShortDate(const Date& date);
// Days of a month, leap Februaries included.
int DaysInMonth(int year, int month);
// Day of the week, 0 = Sunday … 6 = Saturday.
int Weekday(const Date& date);
// The date `months` months later (earlier when negative); the day is kept where the month has it and
// otherwise becomes the month's last day.
Date AddMonths(const Date& date, int months);
// The device's local date now.
Date DeviceToday();

// Russian month names, nominative, capitalised: "Январь" … "Декабрь".
std::string_view RussianMonthName(int month);
// The month-and-year title in the Russian form: "Май 2021 г.".
std::string RussianMonthYear(int year, int month);
// A day in the Russian form: "3 мая 2021".
std::string RussianDayMonthYear(const Date& date);

}  // namespace rebus::daily
