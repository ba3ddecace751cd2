#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Byte offsets of every code point start in `text`, plus text.size() at the end.
std::vector<size_t> Utf8Boundaries(std::string_view text);
// `text` without its last code point.
std::string Utf8DropLast(std::string_view text);

}  // namespace engine
