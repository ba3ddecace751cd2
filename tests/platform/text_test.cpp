/*
 * Checks the UTF-8 helpers on literal text: case mapping in both directions, the trip to code
 * points and back, and the treatment of malformed bytes. The tests share no state and run in any
 * order.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(TextTest, CaseMappingCoversCyrillicIncludingYo) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"ёлка", "ЁЛКА"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"кот 2 cat!", "КОТ 2 CAT!"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ToUpper(c.lower), c.upper);
    EXPECT_EQ(platform::ToLower(c.upper), c.lower);
  }
  // Invariant mapping: the Latin dotless/dotted I are not turned into Turkish letters.
  EXPECT_EQ(platform::ToUpper("i"), "I");
  EXPECT_EQ(platform::ToLower("I"), "i");
}

TEST(TextTest, CodePointsRoundTripAndCount) {
  std::string word = "Ёж🦔";
  std::u32string cps = platform::ToCodePoints(word);
  EXPECT_EQ(cps, (std::u32string{U'Ё', U'ж', U'\U0001F994'}));
  EXPECT_EQ(platform::FromCodePoints(cps), word);
  // The hedgehog is one code point of four bytes: 2 + 2 + 4 = 8 bytes, but a length of 3.
  EXPECT_EQ(platform::Utf8Length(word), 3u);
  EXPECT_EQ(platform::Utf8Length(""), 0u);
  EXPECT_EQ(platform::FromCodePoint(U'ё'), "ё");
}

TEST(TextTest, InvalidBytesBecomeReplacementCharacters) {
  std::string broken =
      "а\xff"
      "б\xd0";  // a stray byte and a cut-off two-byte sequence
  // Two letters plus one replacement for each broken spot: 2 + 2 = 4.
  EXPECT_EQ(platform::Utf8Length(broken), 4u);
  EXPECT_EQ(platform::ToUpper(broken), "А\uFFFDБ\uFFFD");
  // Casts are used because a character literal may not name a surrogate or a value above 0x10FFFF.
  EXPECT_EQ(platform::FromCodePoints(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000)}),
            "a\uFFFD\uFFFD");
}

TEST(TextTest, ValidUtf8RefusesOverlongSurrogateAndOutOfRangeForms) {
  EXPECT_TRUE(platform::IsValidUtf8(""));
  EXPECT_TRUE(platform::IsValidUtf8("ёжик 🦔"));
  for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0", "\x80"}) {
    // PrintToString escapes the bytes, which keeps the failure message readable.
    EXPECT_FALSE(platform::IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
  }
}

}  // namespace
