// Checks the committed content: descriptions, generated resources and pictures agree and are solvable.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/rebus_rules/content_checks.h"
#include "tools/rebus_rules/rebus_decoder.h"
#include "tools/rebus_rules/rebus_description.h"
#include "tools/rebus_rules/rebus_reading.h"
#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {
namespace {

namespace fs = std::filesystem;

// REBUS_SOURCE_DIR, when set, wins over the path compiled in as REBUS_CONTENT_DIR, so the same
// binary can check another source tree. The "content" folder is appended only in the first case:
// the compiled-in path must already name the content folder itself.
fs::path ContentDir() {
  const char* root = std::getenv("REBUS_SOURCE_DIR");
  return root ? fs::path(root) / "content" : fs::path(REBUS_CONTENT_DIR);
}

// A file that can't be read or parsed records a failure but doesn't stop the test: the caller goes
// on with a null value. Its size is 0, which is why the tests that index into a raw file assert
// the size first.
nlohmann::json ReadJson(const fs::path& path) {
  std::string error;
  auto json = ReadJsonFile(path, error);
  EXPECT_TRUE(json) << error;
  return json ? *json : nlohmann::json();
}

// Decodes a picture as the game would and returns its size, or {0, 0}.
std::pair<int, int> PictureSize(const fs::path& path) {
  SDL_Surface* surface = IMG_Load(path.string().c_str());
  if (!surface) return {0, 0};
  // The size is copied out before the surface is freed. {0, 0} on failure can never equal the
  // expected 512 by 512, so a missing or broken picture fails the same comparison as one of the
  // wrong size.
  std::pair<int, int> size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

// Loads all four sets again for each test, so a test may change its copies freely. A failed ASSERT
// in SetUp keeps the test body from running, so the tests can take the sets as parsed. Tests that
// need the stored text, such as readings and hints, read the raw JSON again.
class ContentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto regularSet = ParseRegularSet(ReadJson(ContentDir() / "regular" / "rebuses.json"), error);
    ASSERT_TRUE(regularSet) << error;
    // The order matters later: the levels test collects each stage's answers by walking this
    // vector and compares them as ordered lists.
    regular = InLevelOrder(*regularSet);
    auto dailySet = ParseDailySet(ReadJson(ContentDir() / "daily" / "daily.json"), error);
    ASSERT_TRUE(dailySet) << error;
    daily = *dailySet;
    auto weeklySet = ParseWeeklySet(ReadJson(ContentDir() / "weekly" / "weekly.json"), error);
    ASSERT_TRUE(weeklySet) << error;
    weekly = *weeklySet;
    auto boxSet = ParseBoxes(ReadJson(ContentDir() / "boxes" / "boxes.json"), error);
    ASSERT_TRUE(boxSet) << error;
    boxes = *boxSet;
    // The stage count is the highest stage number found, not a stored value. It stays 0 for an
    // empty set, and the loops from 1 to stages would then check nothing; the first test pins it
    // to 20.
    for (const auto& rebus : regular) stages = std::max(stages, rebus.stage);
  }

  std::vector<RegularRebus> regular;
  std::vector<DailyRebus> daily;
  std::vector<WeeklyRebus> weekly;
  std::vector<Box> boxes;
  int stages = 0;
};

TEST_F(ContentFiles, EveryRegularRebusReadsAsItsAnswer) {
  EXPECT_EQ(stages, 20);
  std::set<std::string> answers;
  for (const auto& rebus : regular) {
    DecodeResult read = DecodeRebus(rebus.parts);
    // Places count from 0 in the descriptions and from 1 in picture names, so place 0 of stage 3
    // is reported as R3_1.
    EXPECT_EQ(read.word, rebus.answer) << "R" << rebus.stage << "_" << rebus.place + 1 << ": " << read.error;
    // Length is counted in code points because a Cyrillic letter takes two bytes in UTF-8: НОС is
    // 3 letters but 6 bytes. Text that can't be decoded gives no value, so the ASSERT has to come
    // before the dereference.
    auto letters = ToCodepoints(rebus.answer);
    ASSERT_TRUE(letters);
    EXPECT_TRUE(letters->size() >= 3 && letters->size() <= 9 && IsUpperRussianWord(*letters)) << rebus.answer;
    EXPECT_TRUE(answers.insert(rebus.answer).second) << rebus.answer << " appears twice";
  }
  // The check returns a list of problems. Comparing it with an empty list, rather than testing for
  // emptiness, makes a failure print every message.
  EXPECT_EQ(CheckRegularSet(regular), std::vector<std::string>{});
}

// The kinds of sign a rebus can use, and in which stages each one is used.
std::map<std::string, std::set<int>> StagesBySign(const std::vector<RegularRebus>& set) {
  std::map<std::string, std::set<int>> stages;
  for (const auto& rebus : set) {
    int pictures = 0;
    for (const auto& part : rebus.parts) {
      // Stages are kept in a set, so a sign used by several rebuses of one stage counts once. One
      // part may mark several signs: a flipped picture with commas counts for both.
      auto mark = [&](const char* sign) { stages[sign].insert(rebus.stage); };
      if (part.IsPicture()) ++pictures;
      if (part.commasBefore + part.commasAfter > 0) mark("commas");
      if (!part.replace.empty()) mark("replacement");
      if (!part.crossed.empty()) mark("crossed letter");
      if (!part.pick.empty()) mark("picked letters");
      if (part.flipped) mark("upside down");
      if (part.IsNumber()) mark("number");
      if (part.IsStack()) mark("letters above letters");
    }
    // These two counts are per rebus, not per part, and they overlap: a rebus with three pictures
    // counts under both names.
    if (pictures >= 2) stages["two pictures"].insert(rebus.stage);
    if (pictures >= 3) stages["three pictures"].insert(rebus.stage);
  }
  return stages;
}

TEST_F(ContentFiles, EveryKindOfSignComesBackThroughTheStages) {
  auto stages = StagesBySign(regular);
  const char* kinds[] = {"commas", "replacement",  "crossed letter",        "picked letters", "upside down",
                         "number", "two pictures", "letters above letters", "three pictures"};
  for (const char* kind : kinds) {
    // Indexing with a sign no rebus uses inserts an empty set, so a missing kind shows up as size
    // 0. The names in kinds must match the strings in StagesBySign exactly, or the sign looks
    // unused.
    const auto& used = stages[kind];
    EXPECT_GE(used.size(), 3u) << kind << " is used in too few stages";
    // Each kind is met again in the second half, not only where it is introduced.
    EXPECT_TRUE(!used.empty() && *used.rbegin() >= 11) << kind << " is not used after stage 10";
  }
  // Stage 1 stays a gentle start: one picture and letters, no signs.
  for (const auto& [kind, used] : stages) EXPECT_FALSE(used.count(1)) << kind << " in stage 1";
}

TEST_F(ContentFiles, LevelsResourceGivesEachStageItsNineAnswers) {
  pugi::xml_document doc;
  fs::path path = ContentDir() / "regular" / "levels_new.xml";
  // Default parsing drops text nodes that hold only whitespace. Keeping them means a line break
  // between <St1> and its child becomes the first child; its own child value is empty, so the
  // answers come out empty and the comparison fails.
  ASSERT_TRUE(doc.load_file(path.string().c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << path;
  std::map<int, std::vector<std::string>> expected;
  for (const auto& rebus : regular) expected[rebus.stage].push_back(rebus.answer);
  for (int stage = 1; stage <= stages; ++stage) {
    // As the game reads it: the last element "St" + n, the inner text of its first child node, split at
    // commas.
    pugi::xml_node last;
    // Each match overwrites the one before, so the last one in the document wins. Without a match
    // the node stays null and the ASSERT reports it.
    for (auto node : doc.select_nodes(("//St" + std::to_string(stage)).c_str())) last = node.node();
    ASSERT_TRUE(last) << "no St" << stage;
    std::vector<std::string> answers;
    std::stringstream text(last.first_child().child_value());
    // Nothing is trimmed: a space after a comma would become part of the next answer and fail the
    // comparison.
    for (std::string answer; std::getline(text, answer, ',');) answers.push_back(answer);
    EXPECT_EQ(answers, expected[stage]) << "St" << stage;
  }
  // With 20 stages this makes sure there is no St21 left over from a longer set.
  EXPECT_FALSE(doc.child("levels").child(("St" + std::to_string(stages + 1)).c_str()));
  EXPECT_EQ(ReadJson(ContentDir() / "regular" / "stages.json")["MaxStages"], stages);
}

TEST_F(ContentFiles, BrainHintsFollowLevelIndexOrder) {
  auto hints = ReadJson(ContentDir() / "regular" / "RebusHints.json")["RebusHints"];
  ASSERT_EQ(hints.size(), static_cast<size_t>(stages) * 9);
  for (const auto& rebus : regular) {
    // Level indexes start at 1: stage 1 place 0 gives 9 + 0 - 8 = 1, and stage 20 place 8 gives
    // 180 + 8 - 8 = 180. The JSON array starts at 0, hence the index - 1 below.
    size_t index = static_cast<size_t>(rebus.stage * 9 + rebus.place - 8);  // the level index
    EXPECT_EQ(hints[index - 1], rebus.hint) << "level " << index;
    EXPECT_FALSE(rebus.hint.empty());
  }
}

// The lines a reading takes in the result window: words filled greedily into lines of `width` letters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::stringstream words(text);
  size_t length = 0;
  // Splitting on whitespace collapses runs of spaces, and empty text gives no lines. Words are
  // never broken: one longer than the width gets a line to itself.
  for (std::string word; words >> word;) {
    // Width is in letters, with the byte count as a fallback for text that isn't valid UTF-8.
    size_t letters = ToCodepoints(word) ? ToCodepoints(word)->size() : word.size();
    // The extra 1 is the space that joins the word to the line. "НОС + ОК = НОСОК" comes to 16
    // letters, so it fits one line of 28.
    if (!lines.empty() && length + 1 + letters <= width) {
      lines.back() += " " + word;
      length += 1 + letters;
    } else {
      lines.push_back(word);
      length = letters;
    }
  }
  return lines;
}

// A stored reading is the one the rules give now and ends in the word.
void ExpectReading(const nlohmann::json& stored, const std::vector<RebusPart>& parts,
                   const std::string& answer, const std::string& who) {
  // This ASSERT leaves only this helper, not the calling test, so a caller that goes on to use the
  // stored text must check its type again.
  ASSERT_TRUE(stored.is_string()) << who << " has no reading";
  const std::string reading = stored.get<std::string>();
  EXPECT_EQ(reading, RebusReading(parts)) << who;
  // Daily and box answers are stored in lower case while readings are in capitals, so гром has to
  // end as " = ГРОМ".
  const std::string end = " = " + UpperCase(answer);
  // The size test comes first because the subtraction is unsigned and would wrap for a short
  // reading. It is strict, so a reading made of the ending alone fails too.
  EXPECT_TRUE(reading.size() > end.size() &&
              reading.compare(reading.size() - end.size(), end.size(), end) == 0)
      << who << ": " << reading;
}

TEST_F(ContentFiles, ReadingsFollowLevelIndexOrderAndFitTwoLinesOfAPhone) {
  auto readings = ReadJson(ContentDir() / "regular" / "RebusReadings.json")["RebusReadings"];
  ASSERT_EQ(readings.size(), static_cast<size_t>(stages) * 9);
  for (const auto& rebus : regular) {
    size_t index = static_cast<size_t>(rebus.stage * 9 + rebus.place - 8);
    const auto& stored = readings[index - 1];
    ExpectReading(stored, rebus.parts, rebus.answer, "level " + std::to_string(index));
    if (stored.is_string()) {
      EXPECT_LE(Wrapped(stored.get<std::string>(), 28).size(), 2u) << stored;
    }
  }
  EXPECT_EQ(readings[0], "НОС + ОК = НОСОК");  // stage 1 reads as the player typed it
}

TEST_F(ContentFiles, EveryDailyWeeklyAndBoxRebusCarriesItsReading) {
  // The file is read again to get at the stored "reading" text. Raw and parsed entries are paired
  // by position, so the parser has to keep the file's order; the size check guards the indexing.
  auto dailyFile = ReadJson(ContentDir() / "daily" / "daily.json");
  ASSERT_EQ(dailyFile.size(), daily.size());
  for (size_t i = 0; i < daily.size(); ++i)
    ExpectReading(dailyFile[i]["reading"], daily[i].parts, daily[i].answer, daily[i].id);
  auto weeklyFile = ReadJson(ContentDir() / "weekly" / "weekly.json");
  ASSERT_EQ(weeklyFile.size(), weekly.size());
  for (size_t i = 0; i < weekly.size(); ++i)
    ExpectReading(weeklyFile[i]["reading"], weekly[i].parts, weekly[i].answer, weekly[i].id);
  auto boxFile = ReadJson(ContentDir() / "boxes" / "boxes.json");
  ASSERT_EQ(boxFile.size(), boxes.size());
  for (size_t b = 0; b < boxes.size(); ++b) {
    for (size_t r = 0; r < boxes[b].rebuses.size(); ++r) {
      const BoxRebus& rebus = boxes[b].rebuses[r];
      std::vector<RebusPart> parts;
      // A box rebus is spread over cards, but its reading is one line, so the parts of all cards
      // are joined in card order first.
      for (const auto& card : rebus.cards) parts.insert(parts.end(), card.parts.begin(), card.parts.end());
      ExpectReading(boxFile[b]["rebuses"][r]["reading"], parts, rebus.words[0],
                    "box " + std::to_string(b + 1) + " rebus " + std::to_string(r + 1));
    }
  }
}

TEST_F(ContentFiles, EveryPlaceHasASquarePicture) {
  for (int stage = 1; stage <= stages; ++stage) {
    for (int place = 1; place <= 9; ++place) {
      fs::path path = ContentDir() / "regular" / "pictures" /
                      ("R" + std::to_string(stage) + "_" + std::to_string(place) + ".png");
      EXPECT_EQ(PictureSize(path), std::make_pair(512, 512)) << path << ": " << IMG_GetError();
    }
  }
}

TEST_F(ContentFiles, EveryDailyRebusReadsAsItsAnswerAndHasItsPicture) {
  EXPECT_GE(daily.size(), 60u);
  for (const auto& rebus : daily) {
    DecodeResult read = DecodeRebus(rebus.parts);
    // The decoder gives capitals and daily answers are in lower case, so the word is lowered here;
    // regular and weekly answers are compared as they are.
    EXPECT_EQ(LowerCase(read.word), rebus.answer) << rebus.id << ": " << read.error;
    EXPECT_EQ(PictureSize(ContentDir() / "daily" / rebus.picture), std::make_pair(512, 512)) << rebus.id;
  }
  EXPECT_EQ(CheckDailySet(daily, regular), std::vector<std::string>{});
}

TEST_F(ContentFiles, EveryWeeklyRebusReadsAsItsAnswerAndHasItsJpeg) {
  EXPECT_GE(weekly.size(), 8u);
  for (const auto& rebus : weekly) {
    DecodeResult read = DecodeRebus(rebus.parts);
    EXPECT_EQ(read.word, rebus.answer) << rebus.id << ": " << read.error;
    const fs::path path = ContentDir() / "weekly" / rebus.picture;
    EXPECT_EQ(PictureSize(path), std::make_pair(512, 512)) << rebus.id;
    // SDL_image would load a PNG under a .jpg name just as well, so the size check can't tell the
    // format. The first three bytes of a JPEG are FF D8 FF; a shorter file leaves zeros in the
    // buffer and fails.
    std::ifstream in(path, std::ios::binary);
    char magic[3] = {};
    in.read(magic, 3);
    EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF") << rebus.id << " is not a JPEG";
  }
  EXPECT_EQ(CheckWeeklySet(weekly), std::vector<std::string>{});
}

TEST_F(ContentFiles, EveryBoxRebusReadsAsItsFirstWordAndHasItsPictures) {
  EXPECT_GE(boxes.size(), 10u);
  for (const auto& box : boxes) {
    for (const auto& rebus : box.rebuses) {
      std::string error;
      ASSERT_FALSE(rebus.words.empty());
      EXPECT_EQ(LowerCase(ReadBoxRebus(rebus, error)), rebus.words[0]) << "box " << box.box << ": " << error;
      fs::path dir = ContentDir() / "boxes";
      EXPECT_EQ(PictureSize(dir / rebus.preview), std::make_pair(512, 512)) << rebus.preview;
      for (const auto& card : rebus.cards)
        EXPECT_EQ(PictureSize(dir / card.picture), std::make_pair(512, 512)) << card.picture;
    }
  }
  EXPECT_EQ(CheckBoxes(boxes), std::vector<std::string>{});
}

// Every accepted word of a box, main or alternative, is lower-case Russian and belongs to that rebus alone,
// and the main word is still the one the cards read.
TEST_F(ContentFiles, BoxAlternativesAreLowerCaseRussianAndUniqueAcrossEverySet) {
  std::map<std::string, std::string> owner;  // upper-case answer → where it is accepted
  for (const auto& rebus : regular) owner.emplace(rebus.answer, "regular " + rebus.answer);
  for (const auto& rebus : daily) owner.emplace(UpperCase(rebus.answer), "daily " + rebus.id);
  for (const auto& rebus : weekly) owner.emplace(rebus.answer, "weekly " + rebus.id);
  std::map<std::string, std::set<std::string>> accepted;  // "b01_r5" → its words
  for (const auto& box : boxes) {
    for (const auto& rebus : box.rebuses) {
      char name[16];
      // This name is both the label in messages and the key in accepted, so its two-digit box
      // number must keep the form of the keys in others below.
      std::snprintf(name, sizeof name, "b%02d_r%d", box.box, rebus.rebus);
      ASSERT_FALSE(rebus.words.empty()) << name;
      std::string error;
      EXPECT_EQ(LowerCase(ReadBoxRebus(rebus, error)), rebus.words[0]) << name << ": " << error;
      for (const auto& word : rebus.words) {
        auto letters = ToCodepoints(UpperCase(word));
        // Both halves are needed: the letter check runs on the capitalised word and would accept
        // "Кот", which the lower-case comparison rejects.
        EXPECT_TRUE(LowerCase(word) == word && letters && IsUpperRussianWord(*letters))
            << name << ": \"" << word << "\"";
        // emplace leaves an existing entry alone and returns it, so at->second names the earlier
        // owner. A word listed twice within one rebus fails as well.
        auto [at, fresh] = owner.emplace(UpperCase(word), name);
        EXPECT_TRUE(fresh) << name << ": \"" << word << "\" is also accepted by " << at->second;
        accepted[name].insert(word);
      }
    }
  }
  // Cards a player may name two ways: the other name reads another honest word, and it is accepted.
  const std::pair<const char*, const char*> others[] = {
      {"b01_r5", "кисточка"},  // 🐋 кит, + 🦴 ,,косточка
      {"b01_r7", "луночка"},   // 🧅 лук, + 🫙 ,,баночка
  };
  for (const auto& [rebus, word] : others) EXPECT_TRUE(accepted[rebus].count(word)) << rebus << " " << word;
}

TEST_F(ContentFiles, BoxOneIsGentleAndBoxTwoHasTheFourCardsItsPricesName) {
  ASSERT_GE(boxes.size(), 2u);
  for (const auto& rebus : boxes[0].rebuses) {
    EXPECT_EQ(rebus.cards.size(), 2u) << rebus.words[0];
    for (const auto& card : rebus.cards)
      for (const auto& part : card.parts) {
        EXPECT_LE(part.commasBefore + part.commasAfter, 2) << rebus.words[0];
        EXPECT_TRUE(!part.flipped && part.replace.empty() && part.crossed.empty() && part.pick.empty())
            << rebus.words[0];
      }
  }
  // Box 2 opens cards 2 and 3 free and prices card 4 from its seventh rebus on: every rebus has four.
  for (const auto& rebus : boxes[1].rebuses) EXPECT_EQ(rebus.cards.size(), 4u) << rebus.words[0];
}

TEST_F(ContentFiles, AnswersAndPictureNamesAgreeAcrossEverySet) {
  EXPECT_EQ(CheckAcrossSets(regular, daily, weekly, boxes), std::vector<std::string>{});
}

// A plain TEST, so a broken rebus file doesn't keep the sounds from being checked.
TEST(SoundClips, EveryClipIsListedAndPresent) {
  const char* names[] = {"wrong",
                         "Coin",
                         "Pop",
                         "Scotch",
                         "OpenBox",
                         "LevelComplete",
                         "fortune_1",
                         "fortune_2",
                         "fortune_3",
                         "L1",
                         "L2",
                         "Map",
                         "menuMusic",
                         "origModeMusic",
                         "dailyModeMusic",
                         "fourCardModeMusic"};
  fs::path dir = ContentDir() / "sound";
  auto clips = ReadJson(dir / "clips.json");
  for (const char* name : names) {
    // The ASSERT must precede the lookup: indexing a missing key would insert null, and converting
    // that to a string throws.
    ASSERT_TRUE(clips.contains(name)) << name;
    fs::path file = dir / clips[name].get<std::string>();
    EXPECT_EQ(file.stem(), name);
    // The order of the two conditions matters because file_size throws for a missing file. The
    // size floor catches empty or stub clips.
    EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) > 1000) << file;
  }
}

}  // namespace
}  // namespace rebus::content
