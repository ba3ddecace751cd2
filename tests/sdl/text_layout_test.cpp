#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/sdl_backend/text_layout.h"
#include "platform/text.h"

using engine::sdl::SplitRuns;
using engine::sdl::TextRun;
using engine::sdl::WrapLines;

namespace {

std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) out += (r.emoji ? "[E:" : "[T:") + r.text + "]";
  return out;
}

TEST(TextRuns, LettersAndEmojiGoToTheirFonts) {
  const std::pair<const char*, const char*> cases[] = {
      {"КОТ", "[T:КОТ]"},
      {"КОТ 🐈 и пёс", "[T:КОТ ][E:🐈][T: и пёс]"},
      {"🐈🐕", "[E:🐈🐕]"},
      {"👍🏽!", "[E:👍🏽][T:!]"},                // skin tone stays with its emoji
      {"👨‍👩‍👧", "[E:👨‍👩‍👧]"},  // joined family is one picture
      {"❤️ да", "[E:❤️][T: да]"},            // a text symbol asked as a picture
      {"★ ⌫", "[T:★ ⌫]"},                                // symbols of the letters' font stay letters
      {"1️⃣2", "[E:1️⃣][T:2]"},                  // keycap
      {"a\xff"
       "b",
       "[T:a\xff"
       "b]"},  // a broken byte passes as a letter
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Describe(SplitRuns(text)), expected) << text;
}

// One unit per code point.
float Count(std::string_view s) {
  return static_cast<float>(platform::Utf8Length(s));
}

TEST(TextWrap, BreaksAtSpacesNewlinesAndInsideLongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"кот и пёс", 0, {"кот и пёс"}},
      {"кот и пёс", 9, {"кот и пёс"}},
      {"кот и пёс", 5, {"кот и", "пёс"}},
      {"кот и пёс", 3, {"кот", "и", "пёс"}},
      {"раз\nдва три", 5, {"раз", "два", "три"}},
      {"раз\n\nдва", 0, {"раз", "", "два"}},
      {"переподготовка", 5, {"переп", "одгот", "овка"}},
      {"да переподготовка", 6, {"да", "перепо", "дготов", "ка"}},
      {"", 4, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapLines(c.text, c.width, Count), c.lines) << c.text << " / " << c.width;
}

}  // namespace
