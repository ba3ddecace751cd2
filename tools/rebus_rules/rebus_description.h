#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rebus::content {

// One element of a rebus: letters written out, a picture or a number with its signs, or letters drawn
// above other letters.
struct RebusPart {
  std::string text;      // letters written out; empty for the other kinds
  std::string picture;   // the picture's Russian name (lower case); empty for the other kinds
  std::string emoji;     // the emoji that draws the picture
  std::string number;    // digits read as the number's name ("100" is СТО)
  std::string over;      // letters drawn above `under`
  std::string under;     // letters drawn below `over`
  std::string reading;   // how a stack reads: "НА", "НАД" (over first) or "ПОД" (under first)
  int commasBefore = 0;  // letters dropped from the start of the reading
  int commasAfter = 0;   // letters dropped from the end of the reading
  bool flipped = false;  // drawn upside down: read backwards
  std::vector<std::string> crossed;                          // letters struck out of the name
  std::vector<std::pair<std::string, std::string>> replace;  // "А=О": letter А of the name becomes О
  std::vector<int> pick;                                     // 1-based letter positions read in this order

  // True for letters written out.
  bool IsText() const { return !text.empty(); }
  // True for a picture.
  bool IsPicture() const { return !picture.empty(); }
  // True for a number.
  bool IsNumber() const { return !number.empty(); }
  // True for letters drawn above other letters.
  bool IsStack() const { return !over.empty() || !under.empty(); }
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

// One card of a box rebus: a picture of its own, read like a regular rebus.
struct BoxCard {
  int card = 0;         // 1-based place in the rebus
  std::string picture;  // "pictures/b01_r1_c1.png", relative to the boxes folder
  std::vector<RebusPart> parts;
};

// A box rebus: its cards read left to right and joined give the first word.
struct BoxRebus {
  int rebus = 0;                   // 1-based place in the box
  std::vector<std::string> words;  // accepted answers, lower case without ё; the first is the main one
  std::string hint;
  std::string preview;  // "pictures/b01_r1.png": what the box shows before its cards are opened
  std::vector<BoxCard> cards;
};

// A box of rebuses.
struct Box {
  int box = 0;  // 1-based box number
  std::vector<BoxRebus> rebuses;
};

// A weekly rebus.
struct WeeklyRebus {
  std::string id;      // "w01"
  std::string answer;  // upper case
  std::string hint;
  std::string picture;  // "pictures/w01.jpg", relative to the weekly folder
  std::vector<RebusPart> parts;
};

// Reads one element; an error text names the fault.
std::optional<RebusPart> ParsePart(const nlohmann::json& json, std::string& error);
// Reads the regular set (a JSON array); an error text names the first bad entry.
std::optional<std::vector<RegularRebus>> ParseRegularSet(const nlohmann::json& json, std::string& error);
// Reads the daily set (a JSON array).
std::optional<std::vector<DailyRebus>> ParseDailySet(const nlohmann::json& json, std::string& error);
// Reads the weekly set (a JSON array).
std::optional<std::vector<WeeklyRebus>> ParseWeeklySet(const nlohmann::json& json, std::string& error);
// Reads the boxes (a JSON array in box order).
std::optional<std::vector<Box>> ParseBoxes(const nlohmann::json& json, std::string& error);
// Reads a whole file as JSON; empty with an error text when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string& error);

}  // namespace rebus::content
