#pragma once

#include <string>
#include <string_view>

namespace refserver {

// Whether the text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace refserver
