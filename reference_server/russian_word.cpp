/*
 * Brings an answer to one spelling in steps: trim, refuse empty or invalid UTF-8, lower-case, then
 * check each letter.
 */
#include "reference_server/russian_word.h"

#include "platform/text.h"

namespace refserver {

std::optional<std::string> RussianWord(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || !platform::IsValidUtf8(text)) return std::nullopt;
  std::u32string letters = platform::ToCodePoints(platform::ToLower(text));
  // Counts code points, since a Russian letter takes two bytes in UTF-8.
  if (letters.size() > kMaxWordLetters) return std::nullopt;
  for (char32_t& c : letters) {
    // "ё" lies outside the range "а" to "я", so it must be replaced before the range check.
    if (c == U'ё') c = U'е';
    if (c < U'а' || c > U'я') return std::nullopt;
  }
  return platform::FromCodePoints(letters);
}

}  // namespace refserver
