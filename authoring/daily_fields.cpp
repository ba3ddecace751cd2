/*
 * Judges the typed word, prize and date of a daily rebus and answers with a Russian message for
 * the user, or an empty string when the text will do. The prize and date checks first make sure
 * the text is made of digits, then turn it into numbers and test their range. CheckDailyFields
 * runs the three in turn and stops at the first problem.
 */
#include "authoring/daily_fields.h"

#include <fmt/format.h>

#include "authoring/answer_word.h"

namespace PictavoNewMode {
namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only. It stops once the value passes kMaxDailyPrize, so a long text cannot
// overflow: "99999999999" gives 100001, which the prize check then refuses. Four-digit years stay
// below that cap.
int Number(std::string_view digits) {
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > kMaxDailyPrize) return kMaxDailyPrize + 1;
  }
  return static_cast<int>(value);
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string CheckDailyPrize(std::string_view prize) {
  const std::string message = fmt::format("Приз — целое число монет от 1 до {}", kMaxDailyPrize);
  if (!AllDigits(prize)) return message;
  const int value = Number(prize);
  return value >= 1 && value <= kMaxDailyPrize ? std::string() : message;
}

std::string CheckDailyDate(std::string_view date) {
  const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-' && AllDigits(date.substr(0, 4)) &&
                      AllDigits(date.substr(5, 2)) && AllDigits(date.substr(8, 2));
  if (!shaped) return "Дата — в виде гггг-ММ-дд, например 2021-04-19";
  const int year = Number(date.substr(0, 4));
  const int month = Number(date.substr(5, 2));
  const int day = Number(date.substr(8, 2));
  // The month range must be tested before DaysInMonth, which uses the month as a table index.
  // 2020-02-29 passes, 2021-02-29 does not.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return fmt::format("Такой даты нет: {}", date);
  return {};
}

std::string CheckDailyFields(std::string_view word, std::string_view prize, std::string_view date) {
  if (std::string problem = CheckAnswerWord(word); !problem.empty()) return problem;
  if (std::string problem = CheckDailyPrize(prize); !problem.empty()) return problem;
  return CheckDailyDate(date);
}

// Going through the number drops leading zeros: "007" becomes "7".
std::string PrizeText(std::string_view prize) {
  return std::to_string(Number(prize));
}

}  // namespace PictavoNewMode
