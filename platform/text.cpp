/*
 * Converts between UTF-8 and code points on top of utf8proc. Reading goes through ForEachCodePoint
 * and writing through Append, and both put U+FFFD in place of what is invalid, so the conversions
 * never fail. IsValidUtf8 walks the bytes itself, since after replacement a bad byte would look
 * like a genuine U+FFFD.
 */
#include "platform/text.h"

#include <utf8proc.h>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
    // Stepping one byte past an error keeps the loop moving and resumes at the next byte: 41 FF 42
    // gives U+0041, U+FFFD, U+0042.
    if (used <= 0) {
      cp = kReplacement;
      used = 1;
    }
    visit(static_cast<char32_t>(cp));
    bytes += used;
    left -= used;
  }
}

void Append(std::string& out, char32_t cp) {
  // Surrogates and values above U+10FFFF are swapped out first, so the encoder returns 1 to 4
  // bytes and the buffer suffices.
  if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(cp))) cp = kReplacement;
  utf8proc_uint8_t buffer[4];
  utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  // Only a first guess: a mapped letter may take more or fewer bytes than the original.
  out.reserve(text.size());
  ForEachCodePoint(
      text, [&](char32_t cp) { Append(out, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(cp)))); });
  return out;
}

}  // namespace

std::string ToUpper(std::string_view text) {
  return MapCase(text, utf8proc_toupper);
}

std::string ToLower(std::string_view text) {
  return MapCase(text, utf8proc_tolower);
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  ForEachCodePoint(text, [&](char32_t cp) { out.push_back(cp); });
  return out;
}

std::string FromCodePoints(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

std::string FromCodePoint(char32_t codePoint) {
  std::string out;
  Append(out, codePoint);
  return out;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  ForEachCodePoint(text, [&](char32_t) { ++n; });
  return n;
}

bool IsValidUtf8(std::string_view text) {
  auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
    if (used <= 0) return false;
    bytes += used;
    left -= used;
  }
  return true;
}

}  // namespace platform
