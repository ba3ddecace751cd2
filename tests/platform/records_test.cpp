/*
 * Checks how records turn into JSON text and back, what a read does with wrong or missing members,
 * and where the limit on nesting lies. Each struct has a Fields template that hands its names and
 * members to a visitor, and that one list serves both writing and reading. Most tests go through
 * text with WriteRecord and ReadRecord; others build or parse a JSON value and use FromJson,
 * ParseJson or WriteJson. Two of the depth tests also empty the captured log before a read and
 * then search it for the depth message.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/records.h"

namespace {

struct Cards {
  int number = 0;
  bool bought = false;
};
// Found by argument-dependent lookup, so it has to stay in the namespace of its struct. The order
// of the v calls sets the order of the members in the text, and a member left out here is neither
// written nor read.
template <class V>
void Fields(Cards& r, V& v) {
  v("number", r.number);
  v("bought", r.bought);
}

struct Rebuses {
  int inBoxOrder = 0;
  std::vector<Cards> cards;
  bool completed = false;
};
template <class V>
void Fields(Rebuses& r, V& v) {
  v("inBoxOrder", r.inBoxOrder);
  v("cards", r.cards);
  v("completed", r.completed);
}

// Holds one member of each kind the tests need: text, int, float, 64-bit integer, list of strings
// and a nested record that has a list of records itself.
struct Sample {
  std::string title;
  int count = 0;
  float ratio = 0.f;
  long long big = 0;
  std::vector<std::string> names;
  Rebuses rebus;
};
template <class V>
void Fields(Sample& r, V& v) {
  v("title", r.title);
  v("count", r.count);
  v("ratio", r.ratio);
  v("big", r.big);
  v("names", r.names);
  v("rebus", r.rebus);
}

TEST(RecordsTest, WritesCompactInDeclarationOrder) {
  Rebuses r{2, {{1, true}, {2, false}}, true};
  EXPECT_EQ(
      platform::WriteRecord(r),
      R"({"inBoxOrder":2,"cards":[{"number":1,"bought":true},{"number":2,"bought":false}],"completed":true})");
  Sample s;
  s.title = "ёлка \"x\"";
  // As a double, 0.1f is about 0.10000000149, so the expected 0.1 shows that a float is written
  // with only the digits a float needs.
  s.ratio = 0.1f;
  EXPECT_EQ(platform::WriteRecord(s), R"({"title":"ёлка \"x\"","count":0,"ratio":0.1,"big":0,"names":[],)"
                                      R"("rebus":{"inBoxOrder":0,"cards":[],"completed":false}})");
}

TEST(RecordsTest, WrittenRecordReadsBackEqual) {
  // 1LL << 40 is 1099511627776, which would not survive a pass through a 32-bit int.
  Sample s{"t", -5, 2.5f, 1LL << 40, {"a", "б"}, {3, {{7, true}}, true}};
  Sample back;
  ASSERT_TRUE(platform::ReadRecord(platform::WriteRecord(s), back));
  // The structs have no operator==, so their texts are compared. A member missing from Fields
  // would be absent from both texts, which is why two values are also checked directly.
  EXPECT_EQ(platform::WriteRecord(back), platform::WriteRecord(s));
  EXPECT_EQ(back.rebus.cards[0].number, 7);
  EXPECT_EQ(back.names[1], "б");
}

TEST(RecordsTest, ReadingIsTolerantOfMembersButNotOfText) {
  struct Case {
    const char* text;
    bool ok;
    std::string title;
    int count;
    size_t cards;
  };
  const Case cases[] = {
      {R"({"count":3,"title":"x"})", true, "x", 3, 0},              // any order
      {R"({})", true, "", 0, 0},                                    // all missing
      {R"({"count":"3","title":5})", true, "", 0, 0},               // wrong types keep zero
      {R"({"count":1.5})", true, "", 0, 0},                         // not an integer
      {R"({"count":4294967296})", true, "", 0, 0},                  // out of int32 range
      {R"({"count":-2147483648})", true, "", INT32_MIN, 0},         // int32 minimum
      {R"({"unknown":{"deep":[1,2]},"count":9})", true, "", 9, 0},  // unknown ignored
      {R"({"rebus":{"cards":[{"number":4},"bad",{"bought":true}]}})", true, "", 0, 3},
      {R"({"rebus":[1]})", true, "", 0, 0},  // nested of wrong type
      {"", false, "", 0, 0},
      {"not json", false, "", 0, 0},
      {R"({"count":3)", false, "", 0, 0},
      {"[1,2]", false, "", 0, 0},
      {"null", false, "", 0, 0},
      {"<html><body>404</body></html>", false, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Sample s;
    s.count = 77;  // reading starts from zero, whatever the record held
    EXPECT_EQ(platform::ReadRecord(c.text, s), c.ok);
    EXPECT_EQ(s.title, c.title);
    // The failing cases expect 0 as well, so a failed read clears the record too: the cut-off
    // {"count":3 leaves neither 77 nor 3.
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.rebus.cards.size(), c.cards);
  }
}

TEST(RecordsTest, WrongTypedArrayElementsKeepTheirPlace) {
  Sample s;
  ASSERT_TRUE(platform::ReadRecord(R"({"rebus":{"cards":[{"number":4},"bad",{"bought":true}]}})", s));
  // Fatal, because the lines below index up to element 2. The element "bad" becomes a default
  // Cards instead of being dropped, so the third one keeps its index.
  ASSERT_EQ(s.rebus.cards.size(), 3u);
  EXPECT_EQ(s.rebus.cards[0].number, 4);
  EXPECT_EQ(s.rebus.cards[1].number, 0);
  EXPECT_TRUE(s.rebus.cards[2].bought);
}

TEST(RecordsTest, InvalidUtf8IsWrittenWithoutThrowing) {
  Sample s;
  // The byte 0xff never occurs in UTF-8, and the JSON library's dump throws on it by default. What
  // replaces it is left open; the text only has to parse.
  s.title = "a\xff";
  std::string text;
  ASSERT_NO_THROW(text = platform::WriteRecord(s));
  EXPECT_TRUE(platform::ParseJson(text).has_value());
}

// Objects and arrays alternate, starting with an object: Nested(3) is {"k":[{"k":1}]}. The closing
// loop runs backwards so that each bracket matches its opener.
std::string Nested(int depth, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"k\":";
  text += inner;
  for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
  return text;
}

// Depends on the wording of the log message, so a change of that text or of the limit must be made
// here too.
bool LoggedTooDeep(const std::vector<std::string>& lines) {
  for (const auto& line : lines)
    if (line.find("nested deeper than 64 levels") != std::string::npos) return true;
  return false;
}

// A stored record whose first member is nested far too deep, followed by another member: the deep member
// is absent, the other is read.
TEST(RecordsTest, TooDeepMembersAreAbsentAndTheRestIsRead) {
  for (int depth : {50000, 400000}) {
    SCOPED_TRACE(depth);
    // Both shapes are tried, alternating objects and arrays as well as bare arrays.
    for (const std::string& deep : {Nested(depth), std::string(depth, '[') + std::string(depth, ']')}) {
      // Empties the captured log, so that a message found below comes from this read and not from
      // an earlier pass.
      platform::TakeCapturedLog();
      Sample s;
      ASSERT_TRUE(platform::ReadRecord(R"({"names":)" + deep + R"(,"count":7,"title":"x"})", s));
      EXPECT_EQ(s.count, 7);
      EXPECT_EQ(s.title, "x");
      EXPECT_TRUE(s.names.empty());  // left out whole, not cut
      EXPECT_TRUE(LoggedTooDeep(platform::TakeCapturedLog()));
    }
  }
}

TEST(RecordsTest, DepthLimitKeepsEverythingUpToSixtyFourLevels) {
  struct Case {
    std::string text;
    std::string read;  // what is read, written back; empty when the text does not parse
  };
  // One more pair of brackets makes exactly 64 levels. In the third case below the depth is 3 + 63
  // = 66, and the whole top member "a" goes, not just "b". Brackets inside strings do not count as
  // levels, even after an escaped quote.
  const std::string deepest = Nested(63);
  const Case cases[] = {
      {"[" + deepest + "]", "[" + deepest + "]"},                        // 64 levels: kept
      {"[" + deepest + ",[" + deepest + "],3]", "[" + deepest + ",3]"},  // 65: that element left out
      {R"({"a":{"b":[)" + deepest + R"(]},"c":1})", R"({"c":1})"},       // the top member left out
      {R"({"s":")" + std::string(1000, '[') + R"("})", R"({"s":")" + std::string(1000, '[') + R"("})"},
      {R"({"s":"\")" + std::string(100, '{') + R"("})", R"({"s":"\")" + std::string(100, '{') + R"("})"},
      {std::string(100, '[') + "x", ""},  // deep and malformed: still a read failure
      {std::string(100, ']'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    auto json = platform::ParseJson(c.text);
    ASSERT_EQ(json.has_value(), !c.read.empty());
    if (json) {
      EXPECT_EQ(platform::WriteJson(*json), c.read);
    }
  }
  EXPECT_EQ(platform::JsonDepth(*platform::ParseJson("[" + deepest + "]")), 64);
  EXPECT_EQ(platform::JsonDepth(platform::Json(3)), 0);
}

// A record member that takes any JSON value refuses one nested too deep even when the value was built
// elsewhere (copying it would recurse once a level).
struct Loose {
  platform::Json extra;
  int count = 0;
};
template <class V>
void Fields(Loose& r, V& v) {
  v("extra", r.extra);
  v("count", r.count);
}

TEST(RecordsTest, AnyValueMembersRefuseTooDeepValues) {
  platform::Json deep = platform::Json::array();
  platform::Json* at = &deep;
  // Appends an empty array to the innermost one and steps into it, so no level is copied or
  // visited again. The count starts at 1 because deep itself is the first of the 200000 levels.
  for (int i = 1; i < 200000; ++i) at = &at->emplace_back(platform::Json::array());
  platform::Json record = platform::Json::object();
  record["count"] = 3;  // first: growing the object copies the members before it
  record["extra"] = std::move(deep);
  platform::TakeCapturedLog();
  Loose out;
  ASSERT_TRUE(platform::FromJson(record, out));
  EXPECT_TRUE(out.extra.is_null());
  EXPECT_EQ(out.count, 3);
  EXPECT_TRUE(LoggedTooDeep(platform::TakeCapturedLog()));

  // Reuses out, so a shallow value must replace the null left by the refused one.
  ASSERT_TRUE(platform::ReadRecord(R"({"extra":{"a":[1,{"b":2}]},"count":1})", out));
  EXPECT_EQ(platform::WriteJson(out.extra), R"({"a":[1,{"b":2}]})");
}

}  // namespace
