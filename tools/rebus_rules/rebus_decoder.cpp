#include "tools/rebus_rules/rebus_decoder.h"

#include <algorithm>

#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {

namespace {

// One upper-case letter, or nothing when the text is not exactly one code point.
std::optional<char32_t> OneLetter(const std::string& text) {
  auto cps = ToCodepoints(UpperCase(text));
  if (!cps || cps->size() != 1) return std::nullopt;
  return (*cps)[0];
}

size_t CountOf(const std::u32string& word, char32_t letter) {
  return static_cast<size_t>(std::count(word.begin(), word.end(), letter));
}

DecodeResult Fail(std::string error) {
  return DecodeResult{"", std::move(error)};
}

// Letters written out: valid UTF-8 made only of Russian letters.
DecodeResult Letters(const std::string& text) {
  auto cps = ToCodepoints(UpperCase(text));
  if (!cps || cps->empty() || !IsUpperRussianWord(*cps))
    return Fail("\"" + text + "\" is not Russian letters");
  return DecodeResult{ToUtf8(*cps), ""};
}

DecodeResult ReadStack(const RebusPart& part) {
  DecodeResult over = Letters(part.over);
  DecodeResult under = Letters(part.under);
  if (!over.Ok()) return over;
  if (!under.Ok()) return under;
  const std::string reading = UpperCase(part.reading);
  if (reading == "НА" || reading == "НАД") return DecodeResult{over.word + reading + under.word, ""};
  if (reading == "ПОД") return DecodeResult{under.word + reading + over.word, ""};
  return Fail("a stack reads НА, НАД or ПОД, not \"" + part.reading + "\"");
}

}  // namespace

std::string NumberName(const std::string& digits) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"0", "НОЛЬ"},    {"1", "ОДИН"},   {"2", "ДВА"},   {"3", "ТРИ"},       {"4", "ЧЕТЫРЕ"},
      {"5", "ПЯТЬ"},    {"6", "ШЕСТЬ"},  {"7", "СЕМЬ"},  {"8", "ВОСЕМЬ"},    {"9", "ДЕВЯТЬ"},
      {"10", "ДЕСЯТЬ"}, {"40", "СОРОК"}, {"100", "СТО"}, {"1000", "ТЫСЯЧА"},
  };
  for (const auto& [number, name] : kNames)
    if (digits == number) return name;
  return "";
}

DecodeResult DecodePart(const RebusPart& part) {
  if (part.IsText()) return Letters(part.text);
  if (part.IsStack()) return ReadStack(part);
  std::string upperName = part.IsNumber() ? NumberName(part.number) : UpperCase(part.picture);
  if (part.IsNumber() && upperName.empty())
    return Fail("the number " + part.number + " has no name in the rules");
  if (part.IsNumber() && part.flipped) return Fail("a number is never drawn upside down");
  auto name = ToCodepoints(upperName);
  if (!name || name->empty()) return Fail("picture name is not valid UTF-8");
  std::u32string word = *name;
  const std::string label = "\"" + (part.IsNumber() ? part.number : part.picture) + "\": ";

  for (const auto& [from, to] : part.replace) {
    auto a = OneLetter(from);
    auto b = OneLetter(to);
    if (!a || !b) return Fail(label + "a replacement takes one letter for one letter");
    if (CountOf(word, *a) != 1) return Fail(label + "replaced letter " + from + " must occur exactly once");
    std::replace(word.begin(), word.end(), *a, *b);
  }
  for (const auto& letter : part.crossed) {
    auto c = OneLetter(letter);
    if (!c) return Fail(label + "a crossed sign takes one letter");
    if (CountOf(word, *c) != 1) return Fail(label + "crossed letter " + letter + " must occur exactly once");
    word.erase(word.find(*c), 1);
  }
  if (!part.pick.empty()) {
    std::u32string picked;
    for (int pos : part.pick) {
      if (pos < 1 || static_cast<size_t>(pos) > word.size())
        return Fail(label + "picked position " + std::to_string(pos) + " is outside the name");
      picked.push_back(word[static_cast<size_t>(pos - 1)]);
    }
    word = picked;
  }
  if (part.flipped) std::reverse(word.begin(), word.end());
  size_t drop = static_cast<size_t>(part.commasBefore) + static_cast<size_t>(part.commasAfter);
  if (drop >= word.size()) return Fail(label + "the commas leave no letter");
  word = word.substr(static_cast<size_t>(part.commasBefore), word.size() - drop);
  return DecodeResult{ToUtf8(word), ""};
}

DecodeResult DecodeRebus(const std::vector<RebusPart>& parts) {
  if (parts.empty()) return Fail("a rebus needs at least one part");
  DecodeResult all;
  for (const auto& part : parts) {
    DecodeResult one = DecodePart(part);
    if (!one.Ok()) return one;
    all.word += one.word;
  }
  return all;
}

}  // namespace rebus::content
