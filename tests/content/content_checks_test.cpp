/*
 * Exercises the content checks by starting from sets known to pass and breaking one thing at a
 * time. Small builders make rebuses whose parts really spell their answers, a case spoils a fresh
 * copy, and the returned fault texts are searched for an expected piece. Later tests compare the
 * regular, daily, weekly and box sets with one another for shared answers and conflicting
 * pictures. The last two check that the generated level, hint and stage resources follow stage and
 * place instead of the order of the input.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/rebus_rules/content_checks.h"
#include "tools/rebus_rules/regular_resources.h"
#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {
namespace {

// Eighteen different three-letter words, enough for two stages of nine, so WrittenSet must not be
// asked for more than 2.
const char* const kWords[] = {"КОТ", "ДОМ", "ЛУК", "СОК", "ЛЕС", "МАК", "СЫР", "НОС", "ЖУК",
                              "РОТ", "ЛЕВ", "ЧАЙ", "ДУБ", "ШАР", "ПАР", "ЛОМ", "ГОЛ", "СОН"};

// The answer and its single text part come from the same word, so the rebus reads correctly even
// when the word itself breaks a rule, such as ЁЖИК or ОН.
RegularRebus Written(int stage, int place, std::string word) {
  RegularRebus rebus;
  rebus.stage = stage;
  rebus.place = place;
  rebus.answer = word;
  rebus.hint = "На картинке: " + word;
  rebus.bg = "#F4D7D7";
  RebusPart part;
  part.text = word;
  rebus.parts = {part};
  return rebus;
}

// Stages 1..stages of nine rebuses written out as letters.
std::vector<RegularRebus> WrittenSet(int stages) {
  std::vector<RegularRebus> set;
  // Stage 2, place 0 takes word 9, РОТ. The position in the set is the same number, so the tests
  // can reach stage 2, place 1 as element 10.
  for (int s = 1; s <= stages; ++s)
    for (int p = 0; p < 9; ++p) set.push_back(Written(s, p, kWords[(s - 1) * 9 + p]));
  return set;
}

// Passes if one of the faults contains the piece, so a case may cause further faults without
// failing.
bool HasFault(const std::vector<std::string>& faults, const std::string& piece) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(piece) != std::string::npos; });
}

TEST(RegularSetCheck, AcceptsCompleteStages) {
  EXPECT_EQ(CheckRegularSet(WrittenSet(2)), std::vector<std::string>{});
}

TEST(RegularSetCheck, NamesEachFault) {
  struct Case {
    const char* label;
    void (*spoil)(std::vector<RegularRebus>&);
    const char* fault;
  };
  const Case cases[] = {
      {"a missing place", [](auto& s) { s.pop_back(); }, "stage 2 does not have nine places"},
      {"a place used twice", [](auto& s) { s[1].place = 0; }, "place used twice"},
      {"a gap in the stages",
       [](auto& s) {
         // Moves all nine rebuses of stage 2, so stages 1 and 3 are both complete and the gap
         // between them is what is left to report.
         for (auto& r : s)
           if (r.stage == 2) r.stage = 3;
       },
       "stage 2 is missing"},
      {"an answer used twice", [](auto& s) { s[10] = Written(2, 1, "КОТ"); }, "answer used twice"},
      {"a misreading", [](auto& s) { s[0].parts[0].text = "КИТ"; }, "reads as КИТ, not КОТ"},
      {"Ё in the answer", [](auto& s) { s[0] = Written(1, 0, "ЁЖИК"); }, "without Ё"},
      {"a two-letter answer", [](auto& s) { s[0] = Written(1, 0, "ОН"); }, "3 to 9"},
      {"a lower-case answer", [](auto& s) { s[0] = Written(1, 0, "кот"); }, "3 to 9"},
      {"a ten-letter answer", [](auto& s) { s[0] = Written(1, 0, "КОРОВНИЧОК"); }, "3 to 9"},
      {"a bad colour", [](auto& s) { s[3].bg = "pink"; }, "bg must be"},
      {"an empty hint", [](auto& s) { s[4].hint.clear(); }, "empty hint"},
      {"the answer drawn as itself",
       [](auto& s) {
         // The picture's name is in lower case and the answer is КОТ, so the comparison has to
         // look past case.
         s[0].parts[0].text.clear();
         s[0].parts[0].picture = "кот";
         s[0].parts[0].emoji = "🐈";
       },
       "name of its own picture"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so one case's damage cannot cause or hide the fault of the next.
    auto set = WrittenSet(2);
    c.spoil(set);
    auto faults = CheckRegularSet(set);
    EXPECT_TRUE(HasFault(faults, c.fault)) << c.label << ": got " << faults.size() << " faults";
  }
}

// commasAfter drops that many letters from the end of the name: "кот" with 1 reads КО.
RebusPart Drawn(std::string name, std::string emoji, int commasAfter = 0) {
  RebusPart part;
  part.picture = std::move(name);
  part.emoji = std::move(emoji);
  part.commasAfter = commasAfter;
  return part;
}

// Makes one part spelled in letters, unlike the overload with a stage and a place, which makes a
// whole rebus.
RebusPart Written(std::string text) {
  RebusPart part;
  part.text = std::move(text);
  return part;
}

TEST(RegularSetCheck, AllowsAPictureNameTwiceButNotThreeTimes) {
  auto set = WrittenSet(2);
  // The first two uses of "кот" read КОТ + ЛЕТА and КО + ФТА, so the repeated name is the one
  // thing these rebuses have in question.
  set[0].answer = "КОТЛЕТА";
  set[0].parts = {Drawn("кот", "🐈"), Written("ЛЕТА")};
  set[1].answer = "КОФТА";
  set[1].parts = {Drawn("кот", "🐈", 1), Written("ФТА")};
  EXPECT_EQ(CheckRegularSet(set), std::vector<std::string>{});
  set[2].answer = "КОЖА";
  set[2].parts = {Drawn("кот", "🐈"), Written("А")};
  // Т becomes Ж, so the third rebus reads КОЖ + А = КОЖА. It is correct in itself, and the count
  // of three is what must be reported.
  set[2].parts[0].replace = {{"Т", "Ж"}};
  EXPECT_TRUE(HasFault(CheckRegularSet(set), "\"кот\" is drawn 3 times in the regular set"));
}

// The picture path is derived from the id, so an odd id such as week1 still has a matching picture
// and breaks just the rule about ids.
WeeklyRebus Weekly(std::string id, std::string answer) {
  WeeklyRebus rebus;
  rebus.id = id;
  rebus.answer = answer;
  rebus.hint = "h";
  rebus.picture = "pictures/" + id + ".jpg";
  rebus.parts = {Written(answer)};
  return rebus;
}

TEST(WeeklySetCheck, NamesEachFault) {
  // ПОДСНЕЖНИК has ten letters, a length the regular set refuses; weekly answers may run to 12.
  EXPECT_EQ(CheckWeeklySet({Weekly("w01", "ГОРИЗОНТ"), Weekly("w02", "ПОДСНЕЖНИК")}),
            std::vector<std::string>{});
  struct Case {
    const char* label;
    WeeklyRebus rebus;
    const char* fault;
  };
  WeeklyRebus png = Weekly("w03", "ГРОМ");
  png.picture = "pictures/w03.png";
  WeeklyRebus lower = Weekly("w04", "ГРОМ");
  // Only the answer is changed; the part still spells the word in capitals.
  lower.answer = "гром";
  const Case cases[] = {
      {"a picture that is not the JPEG of its id", png, "picture must be pictures/w03.jpg"},
      {"a lower-case answer", lower, "3 to 12"},
      {"an id of another shape", Weekly("week1", "ГРОМ"), "id must be w"},
      {"a thirteen-letter answer", Weekly("w05", "ДОСТОПРИМЕЧАТ"), "3 to 12"},
  };
  for (const auto& c : cases) EXPECT_TRUE(HasFault(CheckWeeklySet({c.rebus}), c.fault)) << c.label;
  // The two answers differ, so the repeated id is what the check has to find.
  EXPECT_TRUE(HasFault(CheckWeeklySet({Weekly("w01", "ГРОМ"), Weekly("w01", "ДОЖДЬ")}), "used once"));
}

// One box of nine two-card rebuses: a picture, then the next rebus's picture with its letters 2 and 3
// picked; every picture name is drawn exactly twice.
std::vector<Box> ValidBoxes() {
  const char* const names[] = {"кот", "дом", "нос", "сыр", "лук", "рис", "сок", "душ", "мяч"};
  const char* const emoji[] = {"🐈", "🏠", "👃", "🧀", "🧅", "🍚", "🧃", "🚿", "⚽"};
  Box box;
  box.box = 1;
  for (int r = 1; r <= 9; ++r) {
    BoxRebus rebus;
    rebus.rebus = r;
    const std::string stem = "pictures/b01_r" + std::to_string(r);
    rebus.preview = stem + ".png";
    rebus.hint = "h";
    // The index wraps round: rebus 9 takes names[0], "кот". Each name thus serves once as a first
    // card and once as a second, which is exactly the number of uses allowed.
    RebusPart next = Drawn(names[r % 9], emoji[r % 9]);
    next.pick = {2, 3};
    rebus.cards = {BoxCard{1, stem + "_c1.png", {Drawn(names[r - 1], emoji[r - 1])}},
                   BoxCard{2, stem + "_c2.png", {next}}};
    std::string error;
    // The word is computed by the reader from the cards, so the accepted word and the drawing
    // agree for all nine without a hand-written list.
    rebus.words = {LowerCase(ReadBoxRebus(rebus, error))};
    box.rebuses.push_back(rebus);
  }
  return {box};
}

TEST(BoxesCheck, AcceptsAValidBoxAndNamesEachFault) {
  EXPECT_EQ(CheckBoxes(ValidBoxes()), std::vector<std::string>{});
  // A fixed expectation is needed here, since the other words come from the reader itself and
  // would agree with it even if it misread.
  EXPECT_EQ(ValidBoxes()[0].rebuses[0].words[0], "котом");  // "кот" + "дом" picked 2, 3

  struct Case {
    const char* label;
    void (*spoil)(std::vector<Box>&);
    const char* fault;
  };
  const Case cases[] = {
      {"a box numbered out of order", [](auto& b) { b[0].box = 2; }, "boxes are numbered 1, 2, 3"},
      {"eight rebuses", [](auto& b) { b[0].rebuses.pop_back(); }, "a box holds nine rebuses"},
      {"one card", [](auto& b) { b[0].rebuses[0].cards.pop_back(); }, "a rebus has 2 to 4 cards"},
      {"a misreading", [](auto& b) { b[0].rebuses[0].words[0] = "котик"; }, "reads as КОТОМ, not КОТИК"},
      {"ё in a word", [](auto& b) { b[0].rebuses[1].words.push_back("ёжик"); }, "without ё"},
      {"a word listed twice", [](auto& b) { b[0].rebuses[1].words.push_back(b[0].rebuses[1].words[0]); },
       "listed twice"},
      {"a picture name drawn a third time",
       [](auto& b) { b[0].rebuses[4].cards.push_back(b[0].rebuses[0].cards[0]); },
       "\"кот\" is drawn 3 times in the boxes"},
      {"a preview elsewhere", [](auto& b) { b[0].rebuses[2].preview = "../x.png"; }, "preview must be"},
      {"a card picture elsewhere", [](auto& b) { b[0].rebuses[2].cards[1].picture = "c.png"; },
       "picture must be pictures/b01_r3_c2.png"},
      {"a card of letters only", [](auto& b) { b[0].rebuses[3].cards[1].parts = {Written("ОТ")}; },
       "a card shows at least one picture"},
      {"a card of a picture and letters drawn again",
       [](auto& b) {
         // Card 2 of rebus 4 becomes "лук" with letters 2 and 3, УК, followed by ОК. Rebus 7 gets
         // a copy with the picture path its own place demands, so the repeated drawing is reported
         // and not a wrong path.
         b[0].rebuses[3].cards[1].parts.push_back(Written("ОК"));
         b[0].rebuses[6].cards[1] = b[0].rebuses[3].cards[1];
         b[0].rebuses[6].cards[1].picture = "pictures/b01_r7_c2.png";
       },
       "card 2: \"ЛУК (2,3) → УК + ОК\" is already drawn in box 1 rebus 4"},
  };
  for (const auto& c : cases) {
    // A fresh box for each case, as the spoiling functions change it in place.
    auto boxes = ValidBoxes();
    c.spoil(boxes);
    EXPECT_TRUE(HasFault(CheckBoxes(boxes), c.fault)) << c.label;
  }
}

TEST(AcrossSetsCheck, FindsSharedAnswersAndPicturesNamedTwoWays) {
  auto regular = WrittenSet(1);  // КОТ, ДОМ, …
  DailyRebus daily;
  daily.id = "d001";
  daily.answer = "гром";
  daily.parts = {Written("ГР"), Drawn("дом", "🏠")};
  // One comma before the picture drops the first letter of "дом", so the daily reads ГР + ОМ =
  // ГРОМ.
  daily.parts[1].commasBefore = 1;
  Box box;
  box.box = 1;
  BoxRebus rebus;
  rebus.rebus = 1;
  // The cards read НОС + ОК, the first word. The second is accepted as well, and it is this one
  // that clashes with the daily's answer.
  rebus.words = {"носок", "гром"};
  rebus.cards = {BoxCard{1, "", {Drawn("нос", "👃")}}, BoxCard{2, "", {Written("ОК")}}};
  box.rebuses = {rebus};
  auto faults = CheckAcrossSets(regular, {daily}, {Weekly("w01", "КОТ")}, {box});
  EXPECT_TRUE(HasFault(faults, "ГРОМ is the answer of daily d001 and of box 1 rebus 1"));
  EXPECT_TRUE(HasFault(faults, "КОТ is the answer of regular stage 1 place 0 and of weekly w01"));
  // The exact count shows that nothing else is reported: the daily may draw "дом" although ДОМ is
  // an answer in the regular set.
  EXPECT_EQ(faults.size(), 2u);

  box.rebuses[0].cards[0].parts[0].emoji = "🐽";  // the same name drawn another way
  faults = CheckAcrossSets(regular, {daily}, {}, {box});
  EXPECT_FALSE(HasFault(faults, "drawn as"));  // "нос" is drawn once only
  // A second drawing of "нос" with another emoji creates the conflict. The daily no longer spells
  // its answer, which does not matter for the fault looked for here.
  daily.parts.push_back(Drawn("нос", "👃"));
  faults = CheckAcrossSets(regular, {daily}, {}, {box});
  EXPECT_TRUE(HasFault(faults, "\"нос\" is drawn as 👃 and as 🐽"));
  // The reverse conflict: one emoji now stands for two different names.
  daily.parts.push_back(Drawn("пятачок", "👃"));
  faults = CheckAcrossSets(regular, {daily}, {}, {box});
  EXPECT_TRUE(HasFault(faults, "👃 is named \"нос\" and \"пятачок\""));
}

TEST(AcrossSetsCheck, RefusesPicturesThatReadersNameOtherwise) {
  // The squirrel is listed with and without the emoji variation selector, so both spellings of the
  // same picture must be recognised.
  const std::pair<const char*, const char*> misread[] = {
      {"🐿️", "бурундук"}, {"🐿", "бурундук"}, {"🎵", "ноты"}, {"🐀", "мышь"}, {"➖", "тире"}};
  for (const auto& [emoji, readAs] : misread) {
    DailyRebus daily;
    daily.id = "d001";
    daily.answer = "гром";
    // The name "дом" fits none of the listed emoji; the fault must quote the other reading from
    // the table.
    daily.parts = {Written("ГР"), Drawn("дом", emoji)};
    auto faults = CheckAcrossSets({}, {daily}, {}, {});
    EXPECT_TRUE(HasFault(faults, "reads as \"" + std::string(readAs) + "\" too")) << emoji;
  }
  // The same name with a picture that suits it gives no fault, even though this rebus has no id
  // and no answer.
  DailyRebus plain;
  plain.parts = {Drawn("дом", "🏠")};
  EXPECT_EQ(CheckAcrossSets({}, {plain}, {}, {}), std::vector<std::string>{});
}

TEST(DailySetCheck, NamesEachFault) {
  auto regular = WrittenSet(1);
  // Builds a daily that meets the rules as long as its id and answer do, with the picture path
  // taken from the id.
  auto daily = [](std::string id, std::string answer) {
    DailyRebus rebus;
    rebus.id = id;
    rebus.answer = answer;
    rebus.picture = "pictures/" + id + ".png";
    rebus.hint = "h";
    rebus.bg = "#FFFFFF";
    RebusPart part;
    part.text = answer;
    rebus.parts = {part};
    return rebus;
  };
  EXPECT_EQ(CheckDailySet({daily("d001", "гром"), daily("d002", "слива")}, regular),
            std::vector<std::string>{});

  auto upper = CheckDailySet({daily("d001", "ГРОМ")}, regular);
  EXPECT_TRUE(HasFault(upper, "lower case"));
  // Stage 1 of the regular set holds КОТ, so the clash must be found although dailies are written
  // in lower case.
  auto shared = CheckDailySet({daily("d001", "кот")}, regular);
  EXPECT_TRUE(HasFault(shared, "already a regular rebus"));
  auto twice = CheckDailySet({daily("d001", "гром"), daily("d001", "слива")}, regular);
  EXPECT_TRUE(HasFault(twice, "id missing or used twice"));
  DailyRebus escaping = daily("d003", "гром");
  // The file name must come from the rebus's own id, so a path that climbs into another set's
  // folder is refused.
  escaping.picture = "../regular/pictures/R1_1.png";
  EXPECT_TRUE(HasFault(CheckDailySet({escaping}, regular), "picture must be pictures/d003.png"));
}

TEST(RegularResources, LevelsResourceKeepsPlaceOrderWithNoBlanks) {
  auto set = WrittenSet(2);
  std::reverse(set.begin(), set.end());  // the resource follows places, not file order
  std::string xml = MakeLevelsXml(set);
  pugi::xml_document doc;
  // Whitespace text nodes are kept, so "first child node" is read strictly.
  ASSERT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
  // Reads the first child of any kind, so a blank text node before the element would show up here
  // as a wrong type.
  auto first = doc.child("levels").child("St1").first_child();
  EXPECT_EQ(first.type(), pugi::node_element);
  EXPECT_STREQ(first.child_value(), "КОТ,ДОМ,ЛУК,СОК,ЛЕС,МАК,СЫР,НОС,ЖУК");
  EXPECT_STREQ(doc.child("levels").child("St2").first_child().child_value(),
               "РОТ,ЛЕВ,ЧАЙ,ДУБ,ШАР,ПАР,ЛОМ,ГОЛ,СОН");
  // A child that does not exist comes back as an empty node, which converts to false; two stages
  // in must give no third.
  EXPECT_FALSE(doc.child("levels").child("St3"));
}

TEST(RegularResources, HintsFollowLevelIndexAndStagesAreCounted) {
  auto set = WrittenSet(2);
  // Exchanges the very first and the very last rebus, so hints written in input order would begin
  // with СОН instead of КОТ.
  std::swap(set[0], set[17]);
  auto hints = nlohmann::json::parse(MakeHintsJson(set))["RebusHints"];
  // Two stages of nine give 18 hints. The array counts from 0, so stage 2, place 8 is found at 9 +
  // 8 = 17.
  ASSERT_EQ(hints.size(), 18u);
  EXPECT_EQ(hints[0], "На картинке: КОТ");   // level index 1: stage 1, place 0
  EXPECT_EQ(hints[9], "На картинке: РОТ");   // level index 10: stage 2, place 0
  EXPECT_EQ(hints[17], "На картинке: СОН");  // level index 18: stage 2, place 8
  EXPECT_EQ(nlohmann::json::parse(MakeStagesJson(set))["MaxStages"], 2);
}

}  // namespace
}  // namespace rebus::content
