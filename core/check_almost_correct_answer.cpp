/*
 * Tells a nearly right answer from a wrong one. The public check drops equal texts, decodes both
 * to code points and hands them over longer first; the comparison then counts mismatches place by
 * place.
 */
#include "core/check_almost_correct_answer.h"

#include <string>

#include "platform/text.h"

namespace rebus {

namespace {
constexpr int kNearMiss = 1;
constexpr int kNoNearMiss = 2;
}  // namespace

bool CheckAlmostCorrectAnswer::CheckIfAnswerIsAlmostCorrect(std::string_view answer,
                                                            std::string_view input) const {
  if (answer == input) return false;
  const std::u32string a = platform::ToCodePoints(answer);
  const std::u32string b = platform::ToCodePoints(input);
  const int result = a.size() > b.size() ? CompareLargerArrToSmaller(a, b) : CompareLargerArrToSmaller(b, a);
  return result == kNearMiss;
}

int CheckAlmostCorrectAnswer::CompareLargerArrToSmaller(std::u32string_view larger,
                                                        std::u32string_view smaller) const {
  if (larger.size() < smaller.size()) std::swap(larger, smaller);
  const size_t lengthDifference = larger.size() - smaller.size();
  if (lengthDifference > 1) return kNoNearMiss;
  // The length check above leaves at most one letter in the longer text here.
  if (smaller.empty()) return kNearMiss;
  size_t differing = 0;
  // Letters are not shifted to align: "КОТ" and "КОТЫ" are a near miss, while "КОТ" and "СКОТ"
  // differ at all three places.
  for (size_t i = 0; i < smaller.size(); ++i) {
    if (smaller[i] != larger[i]) ++differing;
  }
  const bool nearMiss =
      (lengthDifference == 0 && differing <= 1) || (lengthDifference == 1 && differing == 0);
  return nearMiss ? kNearMiss : kNoNearMiss;
}

}  // namespace rebus
