#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rebus {

// Regular mode: every letter upper-cased, every space (U+0020) removed.
std::string NormalizeRegularAnswer(std::string_view typed);
// Box mode: every letter lower-cased, "ё" and "Ё" replaced by "е"; spaces stay.
std::string NormalizeBoxAnswer(std::string_view typed);
// Daily rebus: every letter lower-cased, nothing else.
std::string NormalizeDailyAnswer(std::string_view typed);
// Weekly rebus: every letter upper-cased, nothing else.
std::string NormalizeWeeklyAnswer(std::string_view typed);

// True when the typed text, normalised for the regular mode, equals the stage's word (ё and е count as one
// letter).
bool IsRegularAnswerCorrect(std::string_view typed, std::string_view word);
// True when the typed text is not empty and, normalised for the box mode, equals one accepted answer.
bool IsBoxAnswerCorrect(std::string_view typed, const std::vector<std::string>& rightAnswers);
// True when the typed text, normalised for the daily rebus, equals the day's answer (ё and е count as one).
bool IsDailyAnswerCorrect(std::string_view typed, std::string_view answer);
// True when the typed text, normalised for the weekly rebus, equals the week's answer (ё and е count as one).
bool IsWeeklyAnswerCorrect(std::string_view typed, std::string_view answer);

}  // namespace rebus
