#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// Longest answer the server takes, in letters.
inline constexpr size_t kMaxWordLetters = 32;

// An answer as the server stores it: lower-case Russian letters, "ё" written "е" (as the content writes
// its answers), blanks around it dropped. None when it is empty, longer than kMaxWordLetters, or holds
// anything but Russian letters (Latin letters, digits, blanks inside, markup).
std::optional<std::string> RussianWord(std::string_view text);

}  // namespace refserver
