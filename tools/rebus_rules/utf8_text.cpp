/*
 * Converts between UTF-8 and code points through utf8proc, and builds case mapping on that round
 * trip: decode, map each code point, encode again.
 */
#include "tools/rebus_rules/utf8_text.h"

#include <utf8proc.h>

namespace rebus::content {

std::optional<std::u32string> ToCodepoints(std::string_view text) {
  std::u32string out;
  auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(bytes, left, &cp);
    // Rejects the whole text at the first bad sequence; stopping here also means the loop below
    // always advances by at least one byte.
    if (n <= 0 || cp < 0) return std::nullopt;
    out.push_back(static_cast<char32_t>(cp));
    bytes += n;
    left -= n;
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    // Four bytes hold the longest UTF-8 sequence; a value above U+10FFFF encodes to length 0 and
    // adds nothing.
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
  }
  return out;
}

namespace {

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  auto cps = ToCodepoints(text);
  if (!cps) return std::string(text);
  for (char32_t& cp : *cps) cp = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(cp)));
  return ToUtf8(*cps);
}

}  // namespace

std::string UpperCase(std::string_view text) {
  return MapCase(text, utf8proc_toupper);
}

std::string LowerCase(std::string_view text) {
  return MapCase(text, utf8proc_tolower);
}

bool IsUpperRussianWord(std::u32string_view word) {
  if (word.empty()) return false;
  for (char32_t cp : word) {
    // А..Я is the unbroken range U+0410..U+042F, which includes Й, while Ё is U+0401 and falls
    // below it.
    if (cp < U'А' || cp > U'Я') return false;
  }
  return true;
}

}  // namespace rebus::content
