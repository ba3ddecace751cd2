/*
 * Converts text one byte at a time through a fixed table pairing each ASCII key character with the
 * UTF-8 letter on the same key, copying bytes the table does not hold.
 */
#include "engine/keyboard_layout.h"

#include <cstring>

namespace engine {
namespace {

struct Key {
  char latin;
  const char* russian;
};

// Both cases are listed, so the lookup needs no case conversion.
constexpr Key kKeys[] = {
    {'q', "й"}, {'w', "ц"}, {'e', "у"}, {'r', "к"}, {'t', "е"}, {'y', "н"}, {'u', "г"},  {'i', "ш"},
    {'o', "щ"}, {'p', "з"}, {'[', "х"}, {']', "ъ"}, {'a', "ф"}, {'s', "ы"}, {'d', "в"},  {'f', "а"},
    {'g', "п"}, {'h', "р"}, {'j', "о"}, {'k', "л"}, {'l', "д"}, {';', "ж"}, {'\'', "э"}, {'z', "я"},
    {'x', "ч"}, {'c', "с"}, {'v', "м"}, {'b', "и"}, {'n', "т"}, {'m', "ь"}, {',', "б"},  {'.', "ю"},
    {'`', "ё"}, {'Q', "Й"}, {'W', "Ц"}, {'E', "У"}, {'R', "К"}, {'T', "Е"}, {'Y', "Н"},  {'U', "Г"},
    {'I', "Ш"}, {'O', "Щ"}, {'P', "З"}, {'{', "Х"}, {'}', "Ъ"}, {'A', "Ф"}, {'S', "Ы"},  {'D', "В"},
    {'F', "А"}, {'G', "П"}, {'H', "Р"}, {'J', "О"}, {'K', "Л"}, {'L', "Д"}, {':', "Ж"},  {'"', "Э"},
    {'Z', "Я"}, {'X', "Ч"}, {'C', "С"}, {'V', "М"}, {'B', "И"}, {'N', "Т"}, {'M', "Ь"},  {'<', "Б"},
    {'>', "Ю"}, {'~', "Ё"},
};

}  // namespace

std::string LatinToRussianLayout(std::string_view utf8) {
  std::string out;
  // A mapped character grows from one byte to two, so twice the input length covers the worst
  // case.
  out.reserve(utf8.size() * 2);
  // Bytes of multi-byte UTF-8 characters never equal an ASCII key, so they are copied intact: "q1"
  // becomes "й1", three bytes from two.
  for (char ch : utf8) {
    const char* mapped = nullptr;
    for (const Key& k : kKeys) {
      if (k.latin == ch) {
        mapped = k.russian;
        break;
      }
    }
    if (mapped) {
      out.append(mapped, std::strlen(mapped));
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

}  // namespace engine
