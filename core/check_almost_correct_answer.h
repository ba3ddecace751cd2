#pragma once

#include <string_view>

namespace rebus {

// The near-miss test: one wrong letter in place, or one letter too many or too few at the end.
// Works on code points. Holds no state; make one wherever a test is needed.
class CheckAlmostCorrectAnswer {
 public:
  // True when the two texts form a near miss; equal texts are not a near miss. Symmetric.
  bool CheckIfAnswerIsAlmostCorrect(std::string_view answer, std::string_view input) const;
  // 1 for a near miss, 2 for none; `larger` is the longer text (or, on equal lengths, the typed one).
  int CompareLargerArrToSmaller(std::u32string_view larger, std::u32string_view smaller) const;
};

}  // namespace rebus
