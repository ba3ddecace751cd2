/*
 * Turns the described parts of a rebus into the word they spell, or into an error text.
 * DecodeRebus joins what DecodePart gives for each part, and DecodePart sends written letters to
 * Letters, stacks to ReadStack, and pictures and numbers to TracePart. TracePart applies the signs
 * one after another to a single list of letters, so their order decides the result. Failures
 * travel as a non-empty error string, and the first one ends the reading.
 */
#include "tools/rebus_rules/rebus_decoder.h"

#include <algorithm>

#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {

namespace {

// One upper-case letter, or nothing when the text is not exactly one code point.
std::optional<char32_t> OneLetter(const std::string& text) {
  // Upper-cased like the name itself, so a sign given as "о" still matches О in КОТ.
  auto cps = ToCodepoints(UpperCase(text));
  if (!cps || cps->size() != 1) return std::nullopt;
  return (*cps)[0];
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

// Both halves must be Russian letters before the preposition is looked at. With К over ЗА, "НА"
// gives КНАЗА and "ПОД" gives ЗАПОДК.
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

// The digits are compared as text, so "07" finds no name although "7" does.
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

std::string PartTrace::Word() const {
  std::u32string word;
  for (const auto& letter : letters)
    if (letter.read) word.push_back(letter.letter);
  return ToUtf8(word);
}

PartTrace TracePart(const RebusPart& part) {
  PartTrace trace;
  // Clears the letters on failure, so a failed trace never carries a half-signed word; the name
  // stays if it was already found.
  auto fail = [&](std::string error) {
    trace.letters.clear();
    trace.error = std::move(error);
    return trace;
  };
  trace.name = part.IsNumber() ? NumberName(part.number) : UpperCase(part.picture);
  if (part.IsNumber() && trace.name.empty())
    return fail("the number " + part.number + " has no name in the rules");
  if (part.IsNumber() && part.flipped) return fail("a number is never drawn upside down");
  auto name = ToCodepoints(trace.name);
  if (!name || name->empty()) return fail("picture name is not valid UTF-8");
  const std::string label = "\"" + (part.IsNumber() ? part.number : part.picture) + "\": ";
  auto& letters = trace.letters;
  for (char32_t letter : *name) letters.push_back({letter, true});
  // The read letters equal to `letter`.
  auto readCount = [&](char32_t letter) {
    // Counts in the list as it stands at the time of the call, so earlier signs affect the count
    // for later ones.
    return std::count_if(letters.begin(), letters.end(),
                         [&](const TracedLetter& l) { return l.read && l.letter == letter; });
  };

  // Replacements run in sequence, each on the result of the one before: КОТ with О=И and then И=А
  // becomes КАТ. A replacement that creates a second copy of a letter makes a later sign on that
  // letter fail.
  for (const auto& [from, to] : part.replace) {
    auto a = OneLetter(from);
    auto b = OneLetter(to);
    if (!a || !b) return fail(label + "a replacement takes one letter for one letter");
    if (readCount(*a) != 1) return fail(label + "replaced letter " + from + " must occur exactly once");
    for (auto& l : letters)
      if (l.letter == *a) l.letter = *b;
  }
  // Crossed letters are only marked, not removed, so the trace can still show them. Crossing the
  // same letter twice fails, because the second time no read copy is left.
  for (const auto& crossed : part.crossed) {
    auto c = OneLetter(crossed);
    if (!c) return fail(label + "a crossed sign takes one letter");
    if (readCount(*c) != 1) return fail(label + "crossed letter " + crossed + " must occur exactly once");
    for (auto& l : letters)
      if (l.read && l.letter == *c) l.read = false;
  }
  if (!part.pick.empty()) {
    // Positions count only the letters still read: ПАВЛИН with В crossed leaves ПАЛИН, so position
    // 3 is Л. The crossed letters vanish from the trace here, and a position listed twice gives
    // its letter twice.
    std::vector<TracedLetter> left;
    for (const auto& l : letters)
      if (l.read) left.push_back(l);
    std::vector<TracedLetter> picked;
    for (int pos : part.pick) {
      // The test for values below 1 comes first, so a negative position never reaches the cast to
      // size_t.
      if (pos < 1 || static_cast<size_t>(pos) > left.size())
        return fail(label + "picked position " + std::to_string(pos) + " is outside the name");
      picked.push_back(left[static_cast<size_t>(pos - 1)]);
    }
    letters = picked;
  }
  // Reversing before the commas makes them count from the ends of the reversed word: КОТ flipped
  // with one comma before reads ОК.
  if (part.flipped) std::reverse(letters.begin(), letters.end());
  const long read =
      std::count_if(letters.begin(), letters.end(), [](const TracedLetter& l) { return l.read; });
  // At least one letter must remain: three read letters allow two commas in total. This also
  // guarantees that both loops below find enough read letters before running off the list.
  if (part.commasBefore + part.commasAfter >= read) return fail(label + "the commas leave no letter");
  int before = part.commasBefore;
  // Letters already dropped are stepped over without using up a comma.
  for (auto it = letters.begin(); before > 0; ++it)
    if (it->read) it->read = false, --before;
  int after = part.commasAfter;
  for (auto it = letters.rbegin(); after > 0; ++it)
    if (it->read) it->read = false, --after;
  return trace;
}

DecodeResult DecodePart(const RebusPart& part) {
  if (part.IsText()) return Letters(part.text);
  if (part.IsStack()) return ReadStack(part);
  PartTrace trace = TracePart(part);
  if (!trace.Ok()) return Fail(trace.error);
  return DecodeResult{trace.Word(), ""};
}

DecodeResult DecodeRebus(const std::vector<RebusPart>& parts) {
  if (parts.empty()) return Fail("a rebus needs at least one part");
  DecodeResult all;
  for (const auto& part : parts) {
    DecodeResult one = DecodePart(part);
    // The failing part's result is returned as it is, so the words of the earlier parts are not
    // handed out.
    if (!one.Ok()) return one;
    all.word += one.word;
  }
  return all;
}

}  // namespace rebus::content
