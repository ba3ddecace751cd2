#pragma once

#include <string>
#include <string_view>

namespace refserver {

// Lower-cases UTF-8 text (Cyrillic included); bytes that are not valid UTF-8 are kept as they are.
std::string ToLowerUtf8(std::string_view text);
// Whether the text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace refserver
