#pragma once

#include <string_view>

namespace refserver {

// Deepest nesting of arrays and objects that the server reads from a JSON text.
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of a JSON text nest no deeper than `maxDepth`; brackets inside strings
// do not count. Looks at each character once and allocates nothing, so it is safe on any input.
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace refserver
