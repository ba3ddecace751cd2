#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Upper case of UTF-8 text by the invariant Unicode mapping (Cyrillic included, ё becomes Ё).
std::string ToUpper(std::string_view text);
// Lower case of UTF-8 text by the invariant Unicode mapping.
std::string ToLower(std::string_view text);
// The code points of UTF-8 text; each invalid byte becomes U+FFFD.
std::u32string ToCodePoints(std::string_view text);
// UTF-8 text of code points; invalid code points become U+FFFD.
std::string FromCodePoints(std::u32string_view codePoints);
// UTF-8 of one code point.
std::string FromCodePoint(char32_t codePoint);
// The number of code points in UTF-8 text (an invalid byte counts as one).
std::size_t Utf8Length(std::string_view text);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace platform
