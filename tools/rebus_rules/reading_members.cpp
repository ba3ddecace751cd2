/*
 * Puts into parsed content files the text of how their rebuses read, and prints such files back
 * one entry per line. File entries are paired with the parsed set by position, not by id, so both
 * must hold the same entries in the same order. The setters get the text from RebusReading or
 * BoxReading and rebuild the entry around it; EntryLines then turns the changed array into text.
 */
#include "tools/rebus_rules/reading_members.h"

#include "tools/rebus_rules/rebus_reading.h"

namespace rebus::content {

namespace {

// The entry with "reading" set, right after "hint" (or last when there is no hint).
nlohmann::ordered_json WithReading(const nlohmann::ordered_json& entry, const std::string& reading) {
  // ordered_json keeps insertion order, so a key added to the existing entry would land last; a
  // fresh object lets it follow "hint".
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  bool placed = false;
  for (const auto& [key, value] : entry.items()) {
    // An old reading is dropped, so a repeated run replaces it and also moves it to its place.
    if (key == "reading") continue;
    out[key] = value;
    if (key == "hint") {
      out["reading"] = reading;
      placed = true;
    }
  }
  if (!placed) out["reading"] = reading;
  return out;
}

template <typename Rebus>
bool SetEach(nlohmann::ordered_json& file, const std::vector<Rebus>& set) {
  if (!file.is_array() || file.size() != set.size()) return false;
  for (size_t i = 0; i < set.size(); ++i) {
    // A false from here on leaves the earlier entries already rewritten.
    if (!file[i].is_object()) return false;
    file[i] = WithReading(file[i], RebusReading(set[i].parts));
  }
  return true;
}

// Walks the value recursively because a plain dump() gives {"a":1,"b":2}, while the files keep
// {"a": 1, "b": 2}.
void Write(const nlohmann::ordered_json& value, std::string& out) {
  if (value.is_object()) {
    out += "{";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      out += first ? "" : ", ";
      first = false;
      out += nlohmann::ordered_json(key).dump() + ": ";
      Write(item, out);
    }
    out += "}";
  } else if (value.is_array()) {
    out += "[";
    for (size_t i = 0; i < value.size(); ++i) {
      out += i ? ", " : "";
      Write(value[i], out);
    }
    out += "]";
  } else {
    out += value.dump();
  }
}

}  // namespace

bool SetDailyReadings(nlohmann::ordered_json& file, const std::vector<DailyRebus>& set) {
  return SetEach(file, set);
}

bool SetWeeklyReadings(nlohmann::ordered_json& file, const std::vector<WeeklyRebus>& set) {
  return SetEach(file, set);
}

bool SetBoxReadings(nlohmann::ordered_json& file, const std::vector<Box>& boxes) {
  if (!file.is_array() || file.size() != boxes.size()) return false;
  for (size_t b = 0; b < boxes.size(); ++b) {
    // The key is tested first because operator[] would add a null "rebuses" to an entry that lacks
    // it.
    if (!file[b].is_object() || !file[b].contains("rebuses")) return false;
    auto& rebuses = file[b]["rebuses"];
    if (!rebuses.is_array() || rebuses.size() != boxes[b].rebuses.size()) return false;
    for (size_t r = 0; r < rebuses.size(); ++r) {
      if (!rebuses[r].is_object()) return false;
      rebuses[r] = WithReading(rebuses[r], BoxReading(boxes[b].rebuses[r]));
    }
  }
  return true;
}

std::string EntryLines(const nlohmann::ordered_json& array) {
  std::string out = "[\n";
  for (size_t i = 0; i < array.size(); ++i) {
    Write(array[i], out);
    // No comma follows the last entry; an empty array comes out as "[" and "]" on two lines.
    out += i + 1 < array.size() ? ",\n" : "\n";
  }
  return out + "]\n";
}

}  // namespace rebus::content
