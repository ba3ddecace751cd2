#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rebus::content {

// Decodes UTF-8 into code points; empty when the text is not valid UTF-8.
std::optional<std::u32string> ToCodepoints(std::string_view text);
// Encodes code points as UTF-8.
std::string ToUtf8(std::u32string_view text);
// Upper-cases every letter (Cyrillic included); invalid UTF-8 comes back unchanged.
std::string UpperCase(std::string_view text);
// Lower-cases every letter; invalid UTF-8 comes back unchanged.
std::string LowerCase(std::string_view text);
// True when the text is only upper-case Russian letters А..Я (Ё is not allowed: answers store Е).
bool IsUpperRussianWord(std::u32string_view word);

}  // namespace rebus::content
