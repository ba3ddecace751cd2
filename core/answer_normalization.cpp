/*
 * Prepares typed answers for comparison by the rules of each game mode, then compares them with
 * the stored ones. The regular, daily and weekly checks normalise the typed text and fold ё into е
 * on both sides. Stored text is never re-cased, so it must already be in the case its mode
 * produces.
 */
#include "core/answer_normalization.h"

#include <algorithm>

#include "platform/text.h"

namespace rebus {

namespace {

// "ё" and "Ё" as "е" and "Е": players write either, and the stored answers never hold ё.
std::string FoldYo(std::string_view text) {
  // The replacement runs on code points because ё takes more than one byte in the string.
  std::u32string cps = platform::ToCodePoints(text);
  std::replace(cps.begin(), cps.end(), U'\u0451', U'\u0435');
  std::replace(cps.begin(), cps.end(), U'\u0401', U'\u0415');
  return platform::FromCodePoints(cps);
}

// Removes every U+0020 (a one-byte character, so bytes can be dropped directly).
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

std::string NormalizeRegularAnswer(std::string_view typed) {
  return WithoutSpaces(platform::ToUpper(typed));
}

std::string NormalizeBoxAnswer(std::string_view typed) {
  std::u32string cps = platform::ToCodePoints(platform::ToLower(typed));
  std::replace(cps.begin(), cps.end(), U'\u0451', U'\u0435');  // ё -> е
  return platform::FromCodePoints(cps);
}

std::string NormalizeDailyAnswer(std::string_view typed) {
  return platform::ToLower(typed);
}

std::string NormalizeWeeklyAnswer(std::string_view typed) {
  return platform::ToUpper(typed);
}

bool IsRegularAnswerCorrect(std::string_view typed, std::string_view word) {
  // An empty word matches nothing; otherwise input made only of spaces would count as right. Typed
  // "ёл ка" becomes "ЁЛКА", then "ЕЛКА".
  return !word.empty() && FoldYo(NormalizeRegularAnswer(typed)) == FoldYo(word);
}

bool IsBoxAnswerCorrect(std::string_view typed, const std::vector<std::string>& rightAnswers) {
  if (typed.empty()) return false;
  const std::string normalized = NormalizeBoxAnswer(typed);
  // The accepted answers are compared exactly as stored, so one holding a capital or ё could never
  // match.
  return std::find(rightAnswers.begin(), rightAnswers.end(), normalized) != rightAnswers.end();
}

bool IsDailyAnswerCorrect(std::string_view typed, std::string_view answer) {
  return !answer.empty() && FoldYo(NormalizeDailyAnswer(typed)) == FoldYo(answer);
}

bool IsWeeklyAnswerCorrect(std::string_view typed, std::string_view answer) {
  return !answer.empty() && FoldYo(NormalizeWeeklyAnswer(typed)) == FoldYo(answer);
}

}  // namespace rebus
