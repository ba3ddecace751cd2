/*
 * Judges a typed answer: exact matches work on a normalised copy, near misses on code points, so
 * that a two-byte Cyrillic letter counts as one.
 */
#include "box_mode/box_answer.h"

#include <algorithm>

#include "platform/text.h"

namespace PictavoNewModeUserPlaymode {

std::string NormalizeBoxAnswer(std::string_view typed) {
  std::u32string cps = platform::ToCodePoints(platform::ToLower(typed));
  // Lower-casing comes first, so Ё has already become ё and one replacement covers both.
  std::replace(cps.begin(), cps.end(), U'\u0451', U'\u0435');  // ё -> е
  return platform::FromCodePoints(cps);
}

// Only the typed side is normalised; accepted answers must be stored lower-case and with е.
bool IsBoxAnswerCorrect(std::string_view typed, const std::vector<std::string>& rightAnswers) {
  if (typed.empty()) return false;
  const std::string normalized = NormalizeBoxAnswer(typed);
  return std::find(rightAnswers.begin(), rightAnswers.end(), normalized) != rightAnswers.end();
}

bool IsNearMiss(std::string_view answer, std::string_view input) {
  if (answer == input) return false;
  std::u32string larger = platform::ToCodePoints(input);
  std::u32string smaller = platform::ToCodePoints(answer);
  if (smaller.size() > larger.size()) std::swap(larger, smaller);
  const size_t lengthDifference = larger.size() - smaller.size();
  if (lengthDifference > 1) return false;
  if (smaller.empty()) return true;
  size_t differing = 0;
  for (size_t i = 0; i < smaller.size(); ++i) differing += smaller[i] != larger[i];
  // "кот" against "коты" passes, but against "скот" all three compared letters differ, so it
  // fails.
  return (lengthDifference == 0 && differing <= 1) || (lengthDifference == 1 && differing == 0);
}

}  // namespace PictavoNewModeUserPlaymode
