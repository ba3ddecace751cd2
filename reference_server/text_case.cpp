/*
 * Checks text by letting utf8proc decode it one code point at a time; empty text counts as valid.
 */
#include "reference_server/text_case.h"

#include <utf8proc.h>

namespace refserver {

bool IsValidUtf8(std::string_view text) {
  auto* data = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t pos = 0;
  utf8proc_ssize_t size = static_cast<utf8proc_ssize_t>(text.size());
  while (pos < size) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t used = utf8proc_iterate(data + pos, size - pos, &cp);
    // Errors come back as negative numbers, and a zero would stall the loop.
    if (used <= 0) return false;
    pos += used;
  }
  return true;
}

}  // namespace refserver
