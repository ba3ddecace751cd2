/*
 * Splits UTF-8 by skipping continuation bytes (10xxxxxx), without validating the text.
 */
#include "engine/utf8.h"

namespace engine {

std::vector<size_t> Utf8Boundaries(std::string_view text) {
  std::vector<size_t> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
  }
  out.push_back(text.size());
  return out;
}

std::string Utf8DropLast(std::string_view text) {
  const auto b = Utf8Boundaries(text);
  // Empty text has the single boundary 0; "кот" has 0, 2, 4, 6 and keeps 4 bytes.
  if (b.size() < 2) return {};
  return std::string(text.substr(0, b[b.size() - 2]));
}

}  // namespace engine
