/*
 * Builds puzzle parts by hand or from JSON and checks which word the decoder reads from them and
 * which parts it refuses. DecodePart turns one part into upper-case letters, DecodeRebus joins the
 * letters of several parts, and ParsePart and the set parsers turn JSON into structures, with an
 * error text on failure. Most cases sit in tables whose label or source text is printed on
 * failure, so a new case is usually one more row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/rebus_rules/rebus_decoder.h"
#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {
namespace {

// Fills the emoji with a dummy, since the decoding tests compare words and do not look at it;
// ParsePart, by contrast, refuses a picture without an emoji.
RebusPart Picture(std::string name) {
  RebusPart part;
  part.picture = std::move(name);
  part.emoji = "x";
  return part;
}

RebusPart Letters(std::string text) {
  RebusPart part;
  part.text = std::move(text);
  return part;
}

// One row for a part that must decode. The word is the whole expected result, in upper case even
// where the part was given in lower case.
struct ReadCase {
  const char* label;
  RebusPart part;
  const char* word;
};

TEST(RebusRules, ReadsEachSignOfAPicture) {
  // Takes the part by value and returns the changed copy, so a row can set its signs inside one
  // expression. The second parameter is auto because each lambda has a type of its own.
  auto with = [](RebusPart p, auto change) {
    change(p);
    return p;
  };
  // Rows with two signs pin how the signs combine. Flipping comes before commas: слон read
  // backwards is НОЛС and the comma takes its last letter, giving НОЛ; with the comma first the
  // result would be ОЛС.
  const ReadCase cases[] = {
      {"plain name", Picture("кот"), "КОТ"},
      {"comma before drops the first letter", with(Picture("утка"), [](auto& p) { p.commasBefore = 1; }),
       "ТКА"},
      {"commas after drop the last letters", with(Picture("корова"), [](auto& p) { p.commasAfter = 2; }),
       "КОРО"},
      {"commas on both sides", with(Picture("слон"), [](auto& p) { p.commasBefore = p.commasAfter = 1; }),
       "ЛО"},
      {"flipped reads backwards", with(Picture("нос"), [](auto& p) { p.flipped = true; }), "СОН"},
      {"commas count on the backward reading",
       with(Picture("слон"), [](auto& p) { p.flipped = true, p.commasAfter = 1; }), "НОЛ"},
      {"replacement",
       with(Picture("коза"),
            [](auto& p) {
              p.replace = {{"З", "С"}};
            }),
       "КОСА"},
      {"replacement given in lower case",
       with(Picture("коза"),
            [](auto& p) {
              // Case does not matter on either side of a pair: з still finds the З of КОЗА, and с
              // goes in as С.
              p.replace = {{"з", "с"}};
            }),
       "КОСА"},
      {"two replacements",
       with(Picture("ложка"),
            [](auto& p) {
              // Both pairs apply to the one name: Л becomes К and Ж becomes Ш, so ЛОЖКА gives
              // КОШКА, and the К that was there already stays.
              p.replace = {{"Л", "К"}, {"Ж", "Ш"}};
            }),
       "КОШКА"},
      {"crossed letter", with(Picture("глаз"), [](auto& p) { p.crossed = {"Л"}; }), "ГАЗ"},
      {"replacement before commas",
       with(Picture("пила"),
            [](auto& p) {
              // ПИЛА turns into ПАЛА, then the comma takes the last А. The replaced И occurs once
              // in the name, as a replacement requires.
              p.replace = {{"И", "А"}}, p.commasAfter = 1;
            }),
       "ПАЛ"},
      {"picked positions in their order",
       with(Picture("сова"),
            [](auto& p) {
              // Positions count from 1 and are read in the order listed: in СОВА 2 is О, 1 is С
              // and 4 is А, which gives ОСА.
              p.pick = {2, 1, 4};
            }),
       "ОСА"},
      {"letters written out are upper-cased", Letters("ла"), "ЛА"},
  };
  for (const auto& c : cases) {
    DecodeResult read = DecodePart(c.part);
    EXPECT_TRUE(read.Ok()) << c.label << ": " << read.error;
    EXPECT_EQ(read.word, c.word) << c.label;
  }
}

TEST(RebusRules, RefusesSignsWithNoSingleMeaning) {
  auto with = [](RebusPart p, auto change) {
    change(p);
    return p;
  };
  // A part is refused as a whole when a sign could be read in two ways or in none. The comma row
  // takes 1 + 2 letters from the three of КОТ, so no letter would be left.
  const std::pair<const char*, RebusPart> cases[] = {
      {"replaced letter not in the name", with(Picture("кот"),
                                               [](auto& p) {
                                                 p.replace = {{"А", "О"}};
                                               })},
      {"replaced letter twice in the name", with(Picture("корова"),
                                                 [](auto& p) {
                                                   // О stands at positions 2 and 4 of КОРОВА, so the
                                                   // sign does not say which one to change.
                                                   p.replace = {{"О", "А"}};
                                                 })},
      {"replacement of two letters", with(Picture("кот"),
                                          [](auto& p) {
                                            // КО does occur in КОТ, so the refusal is about its
                                            // length: the left side of a pair must be a single
                                            // letter.
                                            p.replace = {{"КО", "А"}};
                                          })},
      {"crossed letter not in the name", with(Picture("кот"), [](auto& p) { p.crossed = {"Л"}; })},
      {"crossed letter twice in the name", with(Picture("кокос"), [](auto& p) { p.crossed = {"К"}; })},
      {"commas leave nothing", with(Picture("кот"), [](auto& p) { p.commasBefore = 1, p.commasAfter = 2; })},
      {"picked position past the end", with(Picture("кот"),
                                            [](auto& p) {
                                              // Position 1 is valid and 4 is past the three
                                              // letters of КОТ; one bad position is enough to
                                              // refuse the part.
                                              p.pick = {1, 4};
                                            })},
      {"picked position zero", with(Picture("кот"), [](auto& p) { p.pick = {0}; })},
      {"name that is not UTF-8", Picture("\xff\xfe")},
  };
  for (const auto& [label, part] : cases) {
    DecodeResult read = DecodePart(part);
    EXPECT_FALSE(read.Ok()) << label << " read as " << read.word;
    // A refused part must not leave a half-read word behind that a caller could use by mistake.
    EXPECT_TRUE(read.word.empty()) << label;
  }
}

// The digits stay text, because the decoder reads the number by its Russian name and not by its
// value.
RebusPart Number(std::string digits) {
  RebusPart part;
  part.number = std::move(digits);
  return part;
}

// The reading is the preposition that joins the two groups; it also decides which group is read
// first.
RebusPart Stack(std::string over, std::string under, std::string reading) {
  RebusPart part;
  part.over = std::move(over);
  part.under = std::move(under);
  part.reading = std::move(reading);
  return part;
}

TEST(RebusRules, ReadsNumbersByNameAndStacksByTheirPreposition) {
  // СЕМЬ loses its last letter and gives СЕМ; below, СОРОК with С changed to Т gives ТОРОК. Signs
  // work on a number's name as they do on a picture's.
  RebusPart seven = Number("7");
  seven.commasAfter = 1;
  RebusPart forty = Number("40");
  forty.replace = {{"С", "Т"}};
  // With НА and НАД the upper letters come first: КА + НА + ВА, ТОР + НАД + О. With ПОД the lower
  // ones do: ГОС + ПОД + ИН. The first stack gives its preposition in lower case, which is
  // accepted too.
  const ReadCase cases[] = {
      {"100 is СТО", Number("100"), "СТО"},
      {"commas after a number", seven, "СЕМ"},
      {"a replacement in a number's name", forty, "ТОРОК"},
      {"letters standing on letters read НА", Stack("КА", "ВА", "на"), "КАНАВА"},
      {"letters held over letters read НАД", Stack("ТОР", "О", "НАД"), "ТОРНАДО"},
      {"letters under letters read first with ПОД", Stack("ИН", "ГОС", "ПОД"), "ГОСПОДИН"},
  };
  for (const auto& c : cases) {
    DecodeResult read = DecodePart(c.part);
    EXPECT_TRUE(read.Ok()) << c.label << ": " << read.error;
    EXPECT_EQ(read.word, c.word) << c.label;
  }
  RebusPart upsideDown = Number("6");
  upsideDown.flipped = true;  // a 6 turned over is a 9: never drawn so
  // The Latin KA looks just like the Cyrillic КА in print, so the row with it must not be retyped
  // in Cyrillic letters or it stops testing anything.
  const std::pair<const char*, RebusPart> faults[] = {
      {"a number without a name", Number("17")},
      {"a number drawn upside down", upsideDown},
      {"a stack read with another word", Stack("КА", "ВА", "ЗА")},
      {"a stack of Latin letters", Stack("KA", "ВА", "НА")},
      {"letters that are not Russian", Letters("A1")},
  };
  for (const auto& [label, part] : faults) EXPECT_FALSE(DecodePart(part).Ok()) << label;
}

TEST(RebusRules, JoinsPartsAndStopsAtTheFirstBadOne) {
  // КОТ without its last letter is КО, ЛАМА without its first two is МА, and the written Р ends
  // the word КОМАР.
  RebusPart kot = Picture("кот");
  kot.commasAfter = 1;
  RebusPart lama = Picture("лама");
  lama.commasBefore = 2;
  EXPECT_EQ(DecodeRebus({kot, lama, Letters("Р")}).word, "КОМАР");

  RebusPart bad = Picture("дом");
  bad.replace = {{"Ы", "А"}};
  DecodeResult read = DecodeRebus({kot, bad});
  EXPECT_FALSE(read.Ok());
  // The message must name the picture at fault, here the second part, since the first one decodes
  // well.
  EXPECT_NE(read.error.find("дом"), std::string::npos) << read.error;
  EXPECT_FALSE(DecodeRebus({}).Ok());
}

TEST(RebusDescription, ReadsAPictureWithEverySign) {
  // The part only has to parse here, and no word is asked of it: one of its four letters is
  // crossed out and commas cover three.
  auto json =
      nlohmann::json::parse(R"({"picture": "пила", "emoji": "🪚", "commasBefore": 1, "commasAfter": 2,
      "flipped": true, "crossed": ["Л"], "replace": [["И", "А"]], "pick": [3, 1]})");
  std::string error;
  auto part = ParsePart(json, error);
  // ASSERT stops the test here, because the lines below dereference part.
  ASSERT_TRUE(part) << error;
  EXPECT_EQ(part->picture, "пила");
  EXPECT_EQ(part->emoji, "🪚");
  EXPECT_EQ(part->commasBefore, 1);
  EXPECT_EQ(part->commasAfter, 2);
  EXPECT_TRUE(part->flipped);
  EXPECT_EQ(part->crossed, std::vector<std::string>{"Л"});
  ASSERT_EQ(part->replace.size(), 1u);
  EXPECT_EQ(part->replace[0].first, "И");
  EXPECT_EQ(part->replace[0].second, "А");
  EXPECT_EQ(part->pick, (std::vector<int>{3, 1}));
}

TEST(RebusDescription, RejectsMalformedParts) {
  // The rows mix two kinds in one part, leave out a required field, give an empty string or list,
  // or use a wrong type or a negative count. The last one is not an object at all.
  const char* cases[] = {
      R"({"text": "НА", "picture": "кот", "emoji": "🐈"})",
      R"({"picture": "кот"})",
      R"({"picture": "", "emoji": "🐈"})",
      R"({"text": ""})",
      R"({"picture": "кот", "emoji": "🐈", "commasBefore": -1})",
      R"({"picture": "кот", "emoji": "🐈", "commasAfter": "1"})",
      R"({"picture": "кот", "emoji": "🐈", "flipped": "yes"})",
      R"({"picture": "кот", "emoji": "🐈", "replace": [["К"]]})",
      R"({"picture": "кот", "emoji": "🐈", "crossed": "К"})",
      R"({"picture": "кот", "emoji": "🐈", "pick": []})",
      R"({"number": "100", "picture": "кот", "emoji": "🐈"})",
      R"({"over": "КА", "reading": "НА"})",
      R"({"over": "КА", "under": "ВА"})",
      R"({"number": ""})",
      R"(["кот"])",
  };
  for (const char* text : cases) {
    std::string error;
    // Each text is well-formed JSON, so parse does not throw and the refusal has to come from
    // ParsePart.
    EXPECT_FALSE(ParsePart(nlohmann::json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RebusDescription, NamesTheBadEntryOfASet) {
  // The second entry is bad because its parts list is empty. Entries count from 0, so the message
  // calls it entry 1 and adds its answer.
  auto json = nlohmann::json::parse(R"([
    {"stage": 1, "place": 0, "answer": "КОТ", "hint": "h", "bg": "#FFFFFF", "parts": [{"text": "КОТ"}]},
    {"stage": 1, "place": 1, "answer": "ДОМ", "hint": "h", "bg": "#FFFFFF", "parts": []}
  ])");
  std::string error;
  EXPECT_FALSE(ParseRegularSet(json, error));
  EXPECT_NE(error.find("entry 1 (ДОМ)"), std::string::npos) << error;
  // An object stands where a list is expected. The error string still holds the text of the
  // earlier call, so only the return value is checked.
  EXPECT_FALSE(ParseDailySet(nlohmann::json::object(), error));
}

}  // namespace
}  // namespace rebus::content
