/*
 * Spells out for a human how a rebus is read, such as "КО + Т = КОТ". RebusReading first decodes
 * the whole rebus, then joins the text PartReading gives for each part and ends with the word. The
 * letters come from the decoder's trace, so the text follows the same signs as the answer. An
 * empty string means that no reading could be made, and it passes up to the caller.
 */
#include "tools/rebus_rules/rebus_reading.h"

#include <algorithm>

#include "tools/rebus_rules/rebus_decoder.h"
#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {

namespace {

// The letters with each run of dropped ones in brackets: "(ПАВ)ЛИН".
std::string Bracketed(const std::vector<TracedLetter>& letters) {
  std::u32string out;
  bool open = false;
  for (const auto& l : letters) {
    // A bracket is written only where the state changes, so neighbouring dropped letters share one
    // pair.
    if (!l.read && !open) out.push_back(U'(');
    if (l.read && open) out.push_back(U')');
    open = !l.read;
    out.push_back(l.letter);
  }
  // Closes a run that reaches the end, as in КО(Т).
  if (open) out.push_back(U')');
  return ToUtf8(out);
}

std::string StackReading(const RebusPart& part) {
  const std::string over = UpperCase(part.over), under = UpperCase(part.under);
  const std::string reading = UpperCase(part.reading);
  if (reading == "НА") return over + " на " + under;
  if (reading == "НАД") return over + " над " + under;
  if (reading == "ПОД") return under + " под " + over;
  return "";
}

std::string SignedReading(const RebusPart& part) {
  PartTrace trace = TracePart(part);
  if (!trace.Ok()) return "";
  const std::string body = Bracketed(trace.letters);
  // With only crossed letters or commas the brackets tell everything, so the name is not repeated.
  if (part.replace.empty() && part.pick.empty() && !part.flipped) return body;
  std::string head = trace.name;
  if (!part.replace.empty()) {
    head += " (";
    for (size_t i = 0; i < part.replace.size(); ++i)
      head += (i ? ", " : "") + UpperCase(part.replace[i].first) + "→" + UpperCase(part.replace[i].second);
    head += ")";
  }
  if (!part.pick.empty()) {
    head += " (";
    for (size_t i = 0; i < part.pick.size(); ++i) head += (i ? "," : "") + std::to_string(part.pick[i]);
    head += ")";
  }
  if (part.flipped) head += " наоборот";
  const bool dropped =
      std::any_of(trace.letters.begin(), trace.letters.end(), [](const TracedLetter& l) { return !l.read; });
  // The name and its signs say the result when nothing is dropped; picked letters are always spelt out.
  if (!dropped && part.pick.empty()) return head;
  // КОТ flipped with one comma before gives "КОТ наоборот → (Т)ОК".
  return head + " → " + body;
}

}  // namespace

std::string PartReading(const RebusPart& part) {
  if (part.IsText()) {
    auto letters = ToCodepoints(UpperCase(part.text));
    return letters && IsUpperRussianWord(*letters) ? ToUtf8(*letters) : "";
  }
  // Decoding first rules out bad letters and unknown prepositions, which StackReading does not
  // report itself.
  if (part.IsStack()) return DecodePart(part).Ok() ? StackReading(part) : "";
  return SignedReading(part);
}

std::string RebusReading(const std::vector<RebusPart>& parts) {
  DecodeResult word = DecodeRebus(parts);
  if (!word.Ok()) return "";
  std::string reading;
  for (const auto& part : parts) {
    std::string one = PartReading(part);
    if (one.empty()) return "";
    reading += (reading.empty() ? "" : " + ") + one;
  }
  const std::string said = " → " + word.word;
  // Avoids saying the word twice for a single part: "КОТ (3,2,1) → ТОК" is cut to "КОТ (3,2,1)"
  // before "= ТОК" is added. A bracketed ending such as "(Т)ОК" differs from the word and stays.
  // The size test keeps the subtraction from wrapping.
  if (parts.size() == 1 && reading.size() > said.size() &&
      reading.compare(reading.size() - said.size(), said.size(), said) == 0)
    reading.erase(reading.size() - said.size());
  return reading + " = " + word.word;
}

std::string BoxReading(const BoxRebus& rebus) {
  std::vector<RebusPart> parts;
  // The cards' parts are joined into one list, so card borders do not show in the text; a rebus
  // without cards gives an empty reading.
  for (const auto& card : rebus.cards) parts.insert(parts.end(), card.parts.begin(), card.parts.end());
  return RebusReading(parts);
}

}  // namespace rebus::content
