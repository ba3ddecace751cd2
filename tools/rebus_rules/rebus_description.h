#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rebus::content {

// One element of a rebus: either letters written out or a picture with its signs.
struct RebusPart {
  std::string text;                  // letters written out; empty for a picture
  std::string picture;               // the picture's Russian name (lower case); empty for text
  std::string emoji;                 // the emoji that draws the picture
  int commasBefore = 0;              // letters dropped from the start of the reading
  int commasAfter = 0;               // letters dropped from the end of the reading
  bool flipped = false;              // drawn upside down: read backwards
  std::vector<std::string> crossed;  // letters struck out of the name
  std::vector<std::pair<std::string, std::string>> replace;  // "А=О": letter А of the name becomes О
  std::vector<int> pick;                                     // 1-based letter positions read in this order

  // True for letters written out.
  bool IsText() const { return picture.empty(); }
};

// A regular-mode rebus: place 0..8 of a stage counted from 1.
struct RegularRebus {
  int stage = 0;
  int place = 0;
  std::string answer;  // upper case, no spaces
  std::string hint;    // the brain hint
  std::string bg;      // background tint "#RRGGBB"
  std::vector<RebusPart> parts;
};

// A daily rebus as the server is seeded with it.
struct DailyRebus {
  std::string id;       // "d001"
  std::string answer;   // lower case
  std::string picture;  // "pictures/d001.png", relative to the daily folder
  std::string hint;
  std::string bg;
  std::vector<RebusPart> parts;
};

// Reads one element; an error text names the fault.
std::optional<RebusPart> ParsePart(const nlohmann::json& json, std::string& error);
// Reads the regular set (a JSON array); an error text names the first bad entry.
std::optional<std::vector<RegularRebus>> ParseRegularSet(const nlohmann::json& json, std::string& error);
// Reads the daily set (a JSON array).
std::optional<std::vector<DailyRebus>> ParseDailySet(const nlohmann::json& json, std::string& error);
// Reads a whole file as JSON; empty with an error text when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string& error);

}  // namespace rebus::content
