/*
 * Scans the text once, tracking string state and bracket depth, without checking that it is valid
 * JSON.
 */
#include "reference_server/json_depth.h"

namespace refserver {

bool JsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers at depth zero are ignored; a negative depth would let later openers exceed
      // maxDepth.
      --depth;
    }
  }
  return true;
}

}  // namespace refserver
