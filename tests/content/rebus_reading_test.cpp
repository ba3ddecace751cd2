// How the result window tells a solved rebus: one case per sign.
#include <gtest/gtest.h>

#include "tools/rebus_rules/rebus_reading.h"

namespace rebus::content {
namespace {

// The counts are letters dropped from each end of the name: павлин with 3 before leaves ЛИН. The
// emoji only fills the field; no expected reading shows it.
RebusPart Picture(std::string name, int before = 0, int after = 0) {
  RebusPart part;
  part.picture = std::move(name);
  part.emoji = "x";
  part.commasBefore = before;
  part.commasAfter = after;
  return part;
}

RebusPart Letters(std::string text) {
  RebusPart part;
  part.text = std::move(text);
  return part;
}

// The digits stay text and the reading spells them out, so commas act on the word: 7 with one
// comma after is СЕМ(Ь).
RebusPart Number(std::string digits, int after = 0) {
  RebusPart part;
  part.number = std::move(digits);
  part.commasAfter = after;
  return part;
}

// The reading is the preposition between the two groups, and it decides their order. НА and НАД
// tell the upper letters first, ПОД the lower: ИН over ГОС gives ГОС под ИН.
RebusPart Stack(std::string over, std::string under, std::string reading) {
  RebusPart part;
  part.over = std::move(over);
  part.under = std::move(under);
  part.reading = std::move(reading);
  return part;
}

// Takes the part by value and returns the changed copy, so a part with extra signs can be built
// inside an initializer list.
template <typename Change>
RebusPart With(RebusPart part, Change change) {
  change(part);
  return part;
}

TEST(RebusReading, TellsEachSignTheWayThePlayerWorksItOut) {
  struct Case {
    const char* sign;
    std::vector<RebusPart> parts;
    const char* reading;
  };
  // The expected texts fix the order in which signs apply: replacement or flipping first, then
  // crossed letters and commas. When both stages occur, an arrow separates them: КУБОК turned
  // round is КОБУК, and only then do the commas leave ОБУ.
  const Case cases[] = {
      {"a picture and letters", {Picture("нос"), Letters("ок")}, "НОС + ОК = НОСОК"},
      {"commas before", {Picture("павлин", 3), Picture("коза", 2)}, "(ПАВ)ЛИН + (КО)ЗА = ЛИНЗА"},
      {"commas after", {Picture("сова", 0, 1), Letters("ОК")}, "СОВ(А) + ОК = СОВОК"},
      {"commas on both sides", {Picture("слон", 1, 1), Letters("ДКА")}, "(С)ЛО(Н) + ДКА = ЛОДКА"},
      {"a replacement",
       {With(Picture("корона"),
             [](auto& p) {
               p.replace = {{"К", "В"}};
             })},
       "КОРОНА (К→В) = ВОРОНА"},
      {"two replacements",
       {With(Picture("ложка"),
             [](auto& p) {
               // Upper and lower case are mixed on purpose here: the reading shows every letter in
               // capitals either way.
               p.replace = {{"л", "к"}, {"Ж", "Ш"}};
             })},
       "ЛОЖКА (Л→К, Ж→Ш) = КОШКА"},
      {"a replacement, then a comma",
       {With(Picture("пила", 0, 1),
             [](auto& p) {
               // The replacement turns ПИЛА into ПАЛА, and the comma then drops the last А.
               // Applied together they couldn't be shown on one word, hence the arrow.
               p.replace = {{"И", "А"}};
             }),
        Letters("КА")},
       "ПИЛА (И→А) → ПАЛ(А) + КА = ПАЛКА"},
      {"a crossed letter",
       {With(Picture("глаз"), [](auto& p) { p.crossed = {"Л"}; }), Letters("ЕТА")},
       "Г(Л)АЗ + ЕТА = ГАЗЕТА"},
      {"a crossed letter, a replacement and a comma",
       {With(Picture("шляпа", 0, 1),
             [](auto& p) {
               p.replace = {{"Я", "А"}};
               p.crossed = {"Л"};
             }),
        Letters("КА")},
       "ШЛЯПА (Я→А) → Ш(Л)АП(А) + КА = ШАПКА"},
      {"picked letters",
       {Letters("У"), With(Picture("корова"),
                           [](auto& p) {
                             // Picks count from 1 and keep their given order: letters 3, 2, 1 of
                             // КОРОВА are Р, О, К. The result gets its own arrow because another
                             // part is added to it.
                             p.pick = {3, 2, 1};
                           })},
       "У + КОРОВА (3,2,1) → РОК = УРОК"},
      {"picked letters alone",
       {With(Picture("сова"),
             [](auto& p) {
               // With no other part the picked letters are already the answer, so the arrow step
               // is left out.
               p.pick = {2, 1, 4};
             })},
       "СОВА (2,1,4) = ОСА"},
      {"upside down",
       {With(Picture("торт"), [](auto& p) { p.flipped = true; }), Letters("УАР")},
       "ТОРТ наоборот + УАР = ТРОТУАР"},
      {"upside down with commas",
       {With(Picture("кубок", 1, 1), [](auto& p) { p.flipped = true; }), Letters("ВЬ")},
       "КУБОК наоборот → (К)ОБУ(К) + ВЬ = ОБУВЬ"},
      {"a number", {Number("100"), Letters("Л")}, "СТО + Л = СТОЛ"},
      {"a number with a comma", {Number("7", 1), Letters("ЕНА")}, "СЕМ(Ь) + ЕНА = СЕМЕНА"},
      {"a number with a crossed letter",
       {Letters("ДРО"), With(Number("2"), [](auto& p) { p.crossed = {"Д"}; })},
       "ДРО + (Д)ВА = ДРОВА"},
      {"letters standing on letters", {Stack("КА", "ВА", "НА")}, "КА на ВА = КАНАВА"},
      {"letters held over letters", {Stack("ТОР", "О", "НАД")}, "ТОР над О = ТОРНАДО"},
      {"letters under letters", {Stack("ИН", "ГОС", "ПОД")}, "ГОС под ИН = ГОСПОДИН"},
  };
  for (const auto& c : cases) EXPECT_EQ(RebusReading(c.parts), c.reading) << c.sign;
}

TEST(RebusReading, ReadsABoxRebusAcrossItsCards) {
  BoxRebus rebus;
  // The cards' parts are read in card order as if they were one list: ИС from the first and КРА
  // from the second.
  rebus.cards = {BoxCard{1, "", {Picture("рис", 1)}}, BoxCard{2, "", {Picture("краб", 0, 1)}}};
  EXPECT_EQ(BoxReading(rebus), "(Р)ИС + КРА(Б) = ИСКРА");
}

TEST(RebusReading, IsEmptyWhenAnElementCannotBeRead) {
  // One unreadable element is enough to empty the whole reading. кот has 3 letters and 3 commas,
  // so nothing is left; an empty list of parts gives an empty reading too.
  const std::vector<RebusPart> unreadable[] = {
      {Picture("кот", 1, 2)},  // no letter left
      {With(Picture("корова"),
            [](auto& p) {
              // КОРОВА holds two О, so the replacement doesn't say which one it means.
              p.replace = {{"О", "А"}};
            })},                  // two О
      {Number("12")},             // no name
      {Letters("OK")},            // Latin letters
      {Stack("КА", "ВА", "ЗА")},  // no such preposition
      {},
  };
  for (const auto& parts : unreadable) EXPECT_EQ(RebusReading(parts), "");
}

}  // namespace
}  // namespace rebus::content
