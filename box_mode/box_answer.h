#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PictavoNewModeUserPlaymode {

// The box mode's normalisation of a typed answer: every letter lower-cased, "ё" and "Ё" replaced by "е";
// spaces stay.
std::string NormalizeBoxAnswer(std::string_view typed);
// The typed text is not empty and, normalised, equals one of the accepted answers.
bool IsBoxAnswerCorrect(std::string_view typed, const std::vector<std::string>& rightAnswers);
// The near-miss test on code points: one wrong letter in place, or one letter too many or too few at the
// end; equal texts are not a near miss.
bool IsNearMiss(std::string_view answer, std::string_view input);

}  // namespace PictavoNewModeUserPlaymode
