#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// A stretch of one line drawn with one font.
struct TextRun {
  std::string text;
  bool emoji = false;  // drawn from the colour emoji font
};

// Whether a code point is a picture drawn from the colour emoji font when it stands alone (without a
// following U+FE0F presentation selector).
bool IsEmojiCodePoint(char32_t cp);

// Splits one line into runs per font. A code point followed by U+FE0F is an emoji; joiners, presentation
// selectors, keycaps, skin tones and tags stay in the emoji run before them. Bad UTF-8 bytes pass as letters.
std::vector<TextRun> SplitRuns(std::string_view line);

// Breaks text into lines: at every '\n', and where a line would grow wider than `width` (as `measure` tells),
// at the last space, or inside a word that alone is too wide. The break space is dropped. width <= 0 breaks
// at '\n' only.
std::vector<std::string> WrapLines(std::string_view text, float width,
                                   const std::function<float(std::string_view)>& measure);

}  // namespace engine::sdl
