#pragma once

#include <string>
#include <string_view>

namespace engine {

// Maps Latin letters typed on a physical keyboard to the Russian letters at the same keys (ЙЦУКЕН),
// keeping case; "`" and "~" give ё and Ё, "[", "]", ";", "'", ",", "." give х ъ ж э б ю (shifted forms
// the capitals). Everything else, Cyrillic included, passes unchanged.
std::string LatinToRussianLayout(std::string_view utf8);

}  // namespace engine
