/*
 * Checks a typed answer and turns it into its stored forms. Each entry point trims the word first,
 * so blanks at the ends neither fail the check nor reach a stored form. The two forms do not test
 * the letters; that is left to CheckAnswerWord.
 */
#include "authoring/answer_word.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/text.h"

namespace PictavoNewMode {
namespace {

std::string_view Trimmed(std::string_view text) {
  // Other kinds of blank, such as a no-break space, stay in the word and then fail the letter
  // test.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The result points into the caller's text and must not outlive it.
  return text;
}

bool IsRussianLetter(char32_t c) {
  // The range runs from А to я; Ё and ё lie outside it and need their own tests.
  return (c >= U'\u0410' && c <= U'\u044F') || c == U'\u0401' || c == U'\u0451';
}

}  // namespace

std::string CheckAnswerWord(std::string_view word) {
  const std::u32string letters = platform::ToCodePoints(Trimmed(word));
  if (letters.empty()) return "Введите слово-ответ";
  if (!std::all_of(letters.begin(), letters.end(), IsRussianLetter))
    return "Ответ — только русские буквы, без пробелов, цифр и знаков";
  // Counts code points, not bytes: 32 Russian letters pass although they take 64 bytes in UTF-8.
  if (letters.size() > kMaxWordLetters) return fmt::format("Ответ длиннее {} букв", kMaxWordLetters);
  return {};
}

std::string BoxAnswerForm(std::string_view word) {
  std::u32string letters = platform::ToCodePoints(platform::ToLower(Trimmed(word)));
  // Lower-casing comes first, so this one replacement also covers a capital Ё: "Ёлка" becomes
  // "елка".
  std::replace(letters.begin(), letters.end(), U'\u0451', U'\u0435');
  return platform::FromCodePoints(letters);
}

std::string DailyAnswerForm(std::string_view word) {
  return platform::ToLower(Trimmed(word));
}

}  // namespace PictavoNewMode
