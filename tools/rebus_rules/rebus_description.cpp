/*
 * Reads the JSON descriptions of rebuses into plain structs, checking shape and types along the
 * way. ReadJsonFile loads the document, and one of the set parsers walks its array; regular, daily
 * and weekly entries go through ReadParts to ParsePart, and boxes get there through their rebuses
 * and cards. The small readers return false and fill an error string, which callers prefix with
 * the place of the fault. The first fault gives up the whole set. Whether the signs fit a
 * picture's name is not decided here but when the part is decoded.
 */
#include "tools/rebus_rules/rebus_description.h"

#include <fstream>
#include <sstream>

#include "platform/records.h"

namespace rebus::content {

namespace {

// A missing optional key counts as success and leaves `out` as it was; a key that is present must
// hold a string in either case.
bool ReadString(const nlohmann::json& json, const char* key, std::string& out, std::string& error,
                bool required) {
  auto it = json.find(key);
  if (it == json.end()) {
    if (required) error = std::string("missing \"") + key + "\"";
    return !required;
  }
  // The type is tested before get, which throws on a value of another type.
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// A missing key is fine and keeps the caller's default. A number written as 2.0 is refused, since
// the JSON library holds it as a float.
bool ReadCount(const nlohmann::json& json, const char* key, int& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_number_integer() || it->get<int>() < 0) {
    error = std::string("\"") + key + "\" must be a non-negative integer";
    return false;
  }
  out = it->get<int>();
  return true;
}

// Appends to `parts` as it goes, so after a failure the vector may hold the parts before the bad
// one; callers then discard the whole entry.
bool ReadParts(const nlohmann::json& json, std::vector<RebusPart>& parts, std::string& error) {
  auto it = json.find("parts");
  if (it == json.end() || !it->is_array() || it->empty()) {
    error = "\"parts\" must be a non-empty array";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    auto part = ParsePart((*it)[i], error);
    if (!part) {
      // Puts the zero-based index in front of ParsePart's text: a fault in the second part starts
      // with "part 1: ".
      error = "part " + std::to_string(i) + ": " + error;
      return false;
    }
    parts.push_back(std::move(*part));
  }
  return true;
}

// Names an entry for an error text, for example "entry 4 (КОТ)". It is also called for entries
// that failed to parse, so nothing about their shape may be assumed.
std::string EntryName(size_t index, const nlohmann::json& entry) {
  std::string name = "entry " + std::to_string(index);
  // The object and key tests must come first: operator[] on a const value needs the key to exist.
  if (entry.is_object() && entry.contains("answer") && entry["answer"].is_string())
    name += " (" + entry["answer"].get<std::string>() + ")";
  return name;
}

}  // namespace

std::optional<RebusPart> ParsePart(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "a part must be an object";
    return std::nullopt;
  }
  RebusPart part;
  // Either key marks a stack, so a lone "over" is reported below as a missing "under" and not as a
  // part of no kind.
  const bool hasStack = json.contains("over") || json.contains("under");
  // Adds the tests up as 0 or 1, with "over" and "under" counting once together. A part with both
  // "text" and "number" gives 2 and is refused, as is an empty object with 0.
  const int kinds = json.contains("text") + json.contains("picture") + json.contains("number") + hasStack;
  if (kinds != 1) {
    error = "a part holds one of \"text\", \"picture\", \"number\" or \"over\" with \"under\"";
    return std::nullopt;
  }
  // Written letters take no signs: the part is returned at once, and keys such as "crossed" beside
  // "text" are not looked at.
  if (json.contains("text")) {
    if (!ReadString(json, "text", part.text, error, true)) return std::nullopt;
    // Empty strings are refused for each kind because RebusPart tells its kind by which string is
    // non-empty; an empty one would leave a part of no kind.
    if (part.text.empty()) {
      error = "\"text\" is empty";
      return std::nullopt;
    }
    return part;
  }
  if (hasStack) {
    // Only the presence and type of "reading" are checked here; the decoder decides which
    // prepositions it accepts.
    if (!ReadString(json, "over", part.over, error, true) ||
        !ReadString(json, "under", part.under, error, true) ||
        !ReadString(json, "reading", part.reading, error, true))
      return std::nullopt;
    if (part.over.empty() || part.under.empty()) {
      error = "\"over\" and \"under\" must not be empty";
      return std::nullopt;
    }
    return part;
  }
  if (json.contains("number")) {
    if (!ReadString(json, "number", part.number, error, true)) return std::nullopt;
    if (part.number.empty()) {
      error = "\"number\" is empty";
      return std::nullopt;
    }
  } else {
    // A picture needs both its name, from which it is read, and the emoji that draws it.
    if (!ReadString(json, "picture", part.picture, error, true) ||
        !ReadString(json, "emoji", part.emoji, error, true))
      return std::nullopt;
    if (part.picture.empty() || part.emoji.empty()) {
      error = "\"picture\" and \"emoji\" must not be empty";
      return std::nullopt;
    }
  }
  // From here on the signs are optional and shared by pictures and numbers. A flipped number
  // passes this parser and is refused by TracePart.
  if (!ReadCount(json, "commasBefore", part.commasBefore, error) ||
      !ReadCount(json, "commasAfter", part.commasAfter, error))
    return std::nullopt;
  if (auto it = json.find("flipped"); it != json.end()) {
    if (!it->is_boolean()) {
      error = "\"flipped\" must be true or false";
      return std::nullopt;
    }
    part.flipped = it->get<bool>();
  }
  if (auto it = json.find("crossed"); it != json.end()) {
    if (!it->is_array()) {
      error = "\"crossed\" must be an array of letters";
      return std::nullopt;
    }
    for (const auto& letter : *it) {
      if (!letter.is_string()) {
        error = "\"crossed\" must be an array of letters";
        return std::nullopt;
      }
      // Whether the string is a single letter, and occurs once in the name, is checked later in
      // TracePart.
      part.crossed.push_back(letter.get<std::string>());
    }
  }
  if (auto it = json.find("replace"); it != json.end()) {
    if (!it->is_array()) {
      error = "\"replace\" must be an array of [from, to] pairs";
      return std::nullopt;
    }
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        error = "\"replace\" must be an array of [from, to] pairs";
        return std::nullopt;
      }
      // The order of the pairs is kept, because replacements are applied one after another.
      part.replace.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
  }
  if (auto it = json.find("pick"); it != json.end()) {
    // An empty array is refused because an empty `pick` already means that there is no such sign.
    if (!it->is_array() || it->empty()) {
      error = "\"pick\" must be a non-empty array of positions";
      return std::nullopt;
    }
    for (const auto& pos : *it) {
      if (!pos.is_number_integer()) {
        error = "\"pick\" must be a non-empty array of positions";
        return std::nullopt;
      }
      // The range is not checked here: it depends on how many letters are left after the crossed
      // ones.
      part.pick.push_back(pos.get<int>());
    }
  }
  return part;
}

std::optional<std::vector<RegularRebus>> ParseRegularSet(const nlohmann::json& json, std::string& error) {
  if (!json.is_array()) {
    error = "the regular set must be a JSON array";
    return std::nullopt;
  }
  std::vector<RegularRebus> set;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    RegularRebus rebus;
    // Holds the reason for this entry alone; it reaches `error` only with the entry's name in
    // front.
    std::string fault;
    bool ok = entry.is_object();
    if (!ok) fault = "must be an object";
    if (ok) {
      auto stage = entry.find("stage");
      auto place = entry.find("place");
      ok = stage != entry.end() && stage->is_number_integer() && place != entry.end() &&
           place->is_number_integer();
      // Both keys share one message, whether missing or of the wrong type. Only the type is
      // checked, not the range of the place.
      if (!ok) {
        fault = "\"stage\" and \"place\" must be integers";
      } else {
        rebus.stage = stage->get<int>();
        rebus.place = place->get<int>();
      }
    }
    // The && chain stops at the first fault, so `fault` describes that one and later readers
    // cannot overwrite it.
    ok = ok && ReadString(entry, "answer", rebus.answer, fault, true) &&
         ReadString(entry, "hint", rebus.hint, fault, true) &&
         ReadString(entry, "bg", rebus.bg, fault, true) && ReadParts(entry, rebus.parts, fault);
    if (!ok) {
      // A full message looks like: entry 4 (КОТ): part 0: missing "emoji".
      error = EntryName(i, entry) + ": " + fault;
      return std::nullopt;
    }
    set.push_back(std::move(rebus));
  }
  return set;
}

std::optional<std::vector<DailyRebus>> ParseDailySet(const nlohmann::json& json, std::string& error) {
  if (!json.is_array()) {
    error = "the daily set must be a JSON array";
    return std::nullopt;
  }
  std::vector<DailyRebus> set;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    DailyRebus rebus;
    // Set in advance for the case where is_object() fails and no reader runs; a reader that fails
    // replaces it with its own text.
    std::string fault = "must be an object";
    bool ok = entry.is_object() && ReadString(entry, "id", rebus.id, fault, true) &&
              ReadString(entry, "answer", rebus.answer, fault, true) &&
              ReadString(entry, "picture", rebus.picture, fault, true) &&
              ReadString(entry, "hint", rebus.hint, fault, true) &&
              ReadString(entry, "bg", rebus.bg, fault, true) && ReadParts(entry, rebus.parts, fault);
    if (!ok) {
      error = EntryName(i, entry) + ": " + fault;
      return std::nullopt;
    }
    set.push_back(std::move(rebus));
  }
  return set;
}

std::optional<std::vector<WeeklyRebus>> ParseWeeklySet(const nlohmann::json& json, std::string& error) {
  if (!json.is_array()) {
    error = "the weekly set must be a JSON array";
    return std::nullopt;
  }
  std::vector<WeeklyRebus> set;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    WeeklyRebus rebus;
    std::string fault = "must be an object";
    // The same chain as for the daily set, but weekly entries have no "bg", so one that is present
    // is ignored.
    bool ok = entry.is_object() && ReadString(entry, "id", rebus.id, fault, true) &&
              ReadString(entry, "answer", rebus.answer, fault, true) &&
              ReadString(entry, "hint", rebus.hint, fault, true) &&
              ReadString(entry, "picture", rebus.picture, fault, true) &&
              ReadParts(entry, rebus.parts, fault);
    if (!ok) {
      error = EntryName(i, entry) + ": " + fault;
      return std::nullopt;
    }
    set.push_back(std::move(rebus));
  }
  return set;
}

namespace {

// Unlike ReadCount, the key is required and negative values pass.
bool ReadNumber(const nlohmann::json& json, const char* key, int& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) {
    error = std::string("\"") + key + "\" must be an integer";
    return false;
  }
  out = it->get<int>();
  return true;
}

// The card number is stored as written and not compared with the card's place in the array.
bool ReadCard(const nlohmann::json& json, BoxCard& card, std::string& error) {
  if (!json.is_object()) {
    error = "a card must be an object";
    return false;
  }
  return ReadNumber(json, "card", card.card, error) &&
         ReadString(json, "picture", card.picture, error, true) && ReadParts(json, card.parts, error);
}

bool ReadBoxRebus(const nlohmann::json& json, BoxRebus& rebus, std::string& error) {
  if (!json.is_object()) {
    error = "a rebus must be an object";
    return false;
  }
  // Faults in these three fields carry no rebus number, because the prefix below can only be built
  // once the number is known.
  if (!ReadNumber(json, "rebus", rebus.rebus, error) || !ReadString(json, "hint", rebus.hint, error, true) ||
      !ReadString(json, "preview", rebus.preview, error, true))
    return false;
  const std::string where = "rebus " + std::to_string(rebus.rebus) + ": ";
  auto words = json.find("words");
  if (words == json.end() || !words->is_array() || words->empty()) {
    error = where + "\"words\" must be a non-empty array of strings";
    return false;
  }
  // The order is kept because the first word is the main answer.
  for (const auto& word : *words) {
    if (!word.is_string()) {
      error = where + "\"words\" must be a non-empty array of strings";
      return false;
    }
    rebus.words.push_back(word.get<std::string>());
  }
  auto cards = json.find("cards");
  if (cards == json.end() || !cards->is_array() || cards->empty()) {
    error = where + "\"cards\" must be a non-empty array";
    return false;
  }
  for (size_t i = 0; i < cards->size(); ++i) {
    BoxCard card;
    if (!ReadCard((*cards)[i], card, error)) {
      // Uses the card's place counted from 1, not its "card" value, which may be the very field
      // that failed. The old text is read before the assignment replaces it.
      error = where + "card " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    rebus.cards.push_back(std::move(card));
  }
  return true;
}

}  // namespace

std::optional<std::vector<Box>> ParseBoxes(const nlohmann::json& json, std::string& error) {
  if (!json.is_array()) {
    error = "the boxes must be a JSON array";
    return std::nullopt;
  }
  std::vector<Box> boxes;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    Box box;
    std::string fault = "must be an object";
    bool ok = entry.is_object() && ReadNumber(entry, "box", box.box, fault);
    // The end iterator is only a placeholder for a failed entry; the tests of `ok` below keep it
    // from being dereferenced.
    auto rebuses = ok ? entry.find("rebuses") : entry.end();
    // An empty "rebuses" array is accepted, unlike empty "words" or "cards" inside a rebus.
    if (ok && (rebuses == entry.end() || !rebuses->is_array())) {
      fault = "\"rebuses\" must be an array";
      ok = false;
    }
    // `ok` is tested before the size, so a failed entry never touches the iterator, and the first
    // bad rebus ends the loop.
    for (size_t k = 0; ok && k < rebuses->size(); ++k) {
      BoxRebus rebus;
      ok = ReadBoxRebus((*rebuses)[k], rebus, fault);
      if (ok) box.rebuses.push_back(std::move(rebus));
    }
    if (!ok) {
      // Prefixes pile up from outside in, with the box entry counted from 0: box entry 0: rebus 2:
      // card 1: part 0: missing "emoji".
      error = "box entry " + std::to_string(i) + ": " + fault;
      return std::nullopt;
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string& error) {
  // Binary mode keeps the bytes as stored, with no line-end translation on Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<platform::Json> json = platform::ParseJson(text.str());
  if (!json) {
    error = path.string() + " is not valid JSON";
    return std::nullopt;
  }
  return nlohmann::json(*json);
}

}  // namespace rebus::content
