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

}  // namespace

DecodeResult DecodePart(const RebusPart& part) {
  if (part.IsText()) {
    auto cps = ToCodepoints(part.text);
    if (!cps || cps->empty()) return Fail("text is not valid UTF-8");
    return DecodeResult{UpperCase(part.text), ""};
  }
  auto name = ToCodepoints(UpperCase(part.picture));
  if (!name || name->empty()) return Fail("picture name is not valid UTF-8");
  std::u32string word = *name;
  const std::string label = "\"" + part.picture + "\": ";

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
