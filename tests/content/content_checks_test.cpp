#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/rebus_rules/content_checks.h"
#include "tools/rebus_rules/regular_resources.h"

namespace rebus::content {
namespace {

const char* const kWords[] = {"КОТ", "ДОМ", "ЛУК", "СОК", "ЛЕС", "МАК", "СЫР", "НОС", "ЖУК",
                              "РОТ", "ЛЕВ", "ЧАЙ", "ДУБ", "ШАР", "ПАР", "ЛОМ", "ГОЛ", "СОН"};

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
  for (int s = 1; s <= stages; ++s)
    for (int p = 0; p < 9; ++p) set.push_back(Written(s, p, kWords[(s - 1) * 9 + p]));
  return set;
}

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
         s[0].parts[0].text.clear();
         s[0].parts[0].picture = "кот";
         s[0].parts[0].emoji = "🐈";
       },
       "name of its own picture"},
  };
  for (const auto& c : cases) {
    auto set = WrittenSet(2);
    c.spoil(set);
    auto faults = CheckRegularSet(set);
    EXPECT_TRUE(HasFault(faults, c.fault)) << c.label << ": got " << faults.size() << " faults";
  }
}

TEST(DailySetCheck, NamesEachFault) {
  auto regular = WrittenSet(1);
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
  auto shared = CheckDailySet({daily("d001", "кот")}, regular);
  EXPECT_TRUE(HasFault(shared, "already a regular rebus"));
  auto twice = CheckDailySet({daily("d001", "гром"), daily("d001", "слива")}, regular);
  EXPECT_TRUE(HasFault(twice, "id missing or used twice"));
  DailyRebus escaping = daily("d003", "гром");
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
  auto first = doc.child("levels").child("St1").first_child();
  EXPECT_EQ(first.type(), pugi::node_element);
  EXPECT_STREQ(first.child_value(), "КОТ,ДОМ,ЛУК,СОК,ЛЕС,МАК,СЫР,НОС,ЖУК");
  EXPECT_STREQ(doc.child("levels").child("St2").first_child().child_value(),
               "РОТ,ЛЕВ,ЧАЙ,ДУБ,ШАР,ПАР,ЛОМ,ГОЛ,СОН");
  EXPECT_FALSE(doc.child("levels").child("St3"));
}

TEST(RegularResources, HintsFollowLevelIndexAndStagesAreCounted) {
  auto set = WrittenSet(2);
  std::swap(set[0], set[17]);
  auto hints = nlohmann::json::parse(MakeHintsJson(set))["RebusHints"];
  ASSERT_EQ(hints.size(), 18u);
  EXPECT_EQ(hints[0], "На картинке: КОТ");   // level index 1: stage 1, place 0
  EXPECT_EQ(hints[9], "На картинке: РОТ");   // level index 10: stage 2, place 0
  EXPECT_EQ(hints[17], "На картинке: СОН");  // level index 18: stage 2, place 8
  EXPECT_EQ(nlohmann::json::parse(MakeStagesJson(set))["MaxStages"], 2);
}

}  // namespace
}  // namespace rebus::content
