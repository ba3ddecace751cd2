#pragma once

#include <string>
#include <string_view>

namespace PictavoNewMode {

// The longest answer word, in letters.
inline constexpr size_t kMaxWordLetters = 32;

// Why a typed word cannot be a rebus answer (Russian letters only, 1 to kMaxWordLetters of them, blanks
// at its ends aside), or empty when it can.
std::string CheckAnswerWord(std::string_view word);
// The word as box-mode answers are stored: blanks at the ends cut, lower case, "ё" as "е".
std::string BoxAnswerForm(std::string_view word);
// The word as daily answers are stored: blanks at the ends cut, lower case.
std::string DailyAnswerForm(std::string_view word);

}  // namespace PictavoNewMode
