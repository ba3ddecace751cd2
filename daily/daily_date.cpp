/*
 * Converts dates between text, numbers and Russian wording, leaving the calendar rules to
 * std::chrono. ParseDate and DeviceToday produce dates, and the other functions work on them
 * without shared state. Weekday and AddMonths do not check their input, so they rely on a real
 * date being passed.
 */
#include "daily/daily_date.h"

#include <array>
#include <chrono>

#include <fmt/format.h>

#include "platform/clock.h"

namespace rebus::daily {
namespace {

std::chrono::year_month_day ToYmd(const Date& date) {
  return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
         std::chrono::day{static_cast<unsigned>(date.day)};
}

// Reads exactly count decimal digits, refusing signs and spaces. It does not check the length, so
// the caller must ensure at + count fits.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

constexpr std::array<std::string_view, 12> kMonthNames{"Январь",   "Февраль", "Март",   "Апрель",
                                                       "Май",      "Июнь",    "Июль",   "Август",
                                                       "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  // The length test comes first because the indexing here and in Digits depends on it.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  Date date;
  if (!Digits(text, 0, 4, date.year) || !Digits(text, 5, 2, date.month) || !Digits(text, 8, 2, date.day))
    return std::nullopt;
  // The month is checked before DaysInMonth gets it. "2023-02-29" fails here, as 29 exceeds 28.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string FormatDate(const Date& date) {
  return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::string FormatShortDate(const Date& date) {
  return fmt::format("{:02}-{:02}-{:02}", date.year % 100, date.month, date.day);
}

int DaysInMonth(int year, int month) {
  using namespace std::chrono;
  return static_cast<int>(static_cast<unsigned>(
      (std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / last).day()));
}

int Weekday(const Date& date) {
  // Counts from Sunday = 0 to Saturday = 6; 2024-02-29, a Thursday, gives 4.
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ToYmd(date)}}.c_encoding());
}

Date AddMonths(const Date& date, int months) {
  // Counts months from year 0, so year changes need no special case: January 2024 minus one is
  // 24287, which splits into 2023 and month 12. The index must not be negative, since division
  // truncates toward zero.
  int index = date.year * 12 + (date.month - 1) + months;
  Date out{index / 12, index % 12 + 1, date.day};
  const int last = DaysInMonth(out.year, out.month);
  // 2024-01-31 plus one month becomes 2024-02-29. Going back then gives 2024-01-29, so the
  // original day is not restored.
  if (out.day > last) out.day = last;
  return out;
}

Date DeviceToday() {
  platform::CivilTime now = platform::ToLocalTime(platform::Now());
  return Date{now.year, now.month, now.day};
}

std::string_view RussianMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<size_t>(month - 1)];
}

std::string RussianMonthYear(int year, int month) {
  return fmt::format("{} {} г.", RussianMonthName(month), year);
}

std::string RussianDayMonthYear(const Date& date) {
  // After a day number Russian needs the genitive month name, so the nominative kMonthNames cannot
  // serve here.
  static constexpr std::string_view kOfMonth[] = {"января",   "февраля", "марта",  "апреля",
                                                  "мая",      "июня",    "июля",   "августа",
                                                  "сентября", "октября", "ноября", "декабря"};
  if (date.month < 1 || date.month > 12) return {};
  return fmt::format("{} {} {}", date.day, kOfMonth[date.month - 1], date.year);
}

}  // namespace rebus::daily
