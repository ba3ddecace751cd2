#include <gtest/gtest.h>

#include "platform/records.h"

namespace {

struct Cards {
  int number = 0;
  bool bought = false;
};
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
  s.ratio = 0.1f;
  EXPECT_EQ(platform::WriteRecord(s), R"({"title":"ёлка \"x\"","count":0,"ratio":0.1,"big":0,"names":[],)"
                                      R"("rebus":{"inBoxOrder":0,"cards":[],"completed":false}})");
}

TEST(RecordsTest, WrittenRecordReadsBackEqual) {
  Sample s{"t", -5, 2.5f, 1LL << 40, {"a", "б"}, {3, {{7, true}}, true}};
  Sample back;
  ASSERT_TRUE(platform::ReadRecord(platform::WriteRecord(s), back));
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
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.rebus.cards.size(), c.cards);
  }
}

TEST(RecordsTest, WrongTypedArrayElementsKeepTheirPlace) {
  Sample s;
  ASSERT_TRUE(platform::ReadRecord(R"({"rebus":{"cards":[{"number":4},"bad",{"bought":true}]}})", s));
  ASSERT_EQ(s.rebus.cards.size(), 3u);
  EXPECT_EQ(s.rebus.cards[0].number, 4);
  EXPECT_EQ(s.rebus.cards[1].number, 0);
  EXPECT_TRUE(s.rebus.cards[2].bought);
}

TEST(RecordsTest, InvalidUtf8IsWrittenWithoutThrowing) {
  Sample s;
  s.title = "a\xff";
  std::string text;
  ASSERT_NO_THROW(text = platform::WriteRecord(s));
  EXPECT_TRUE(platform::ParseJson(text).has_value());
}

}  // namespace
