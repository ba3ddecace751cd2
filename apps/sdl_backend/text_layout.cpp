/*
 * Prepares text for drawing in two independent ways: breaking it into lines that fit a width, and
 * splitting a line into runs of emoji and ordinary text. Both work on code points that remember
 * their byte range, so cuts never fall inside a valid UTF-8 character and the output keeps the
 * original bytes. Widths come from the caller's measuring function, so no font is needed here.
 */
#include "apps/sdl_backend/text_layout.h"

namespace engine::sdl {
namespace {

// The byte range [begin, end) lets callers slice the source string instead of encoding the value
// again.
struct CodePoint {
  char32_t value = 0;
  size_t begin = 0;
  size_t end = 0;
};

// Decodes UTF-8; a malformed byte becomes one code point of its own (U+FFFD).
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    char32_t v = 0;
    // The lead byte gives the length and the top bits; each following byte adds six. C3 A9 starts
    // as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    if (c < 0x80) {
      n = 1;
      v = c;
    } else if ((c & 0xE0) == 0xC0) {
      n = 2;
      v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 3;
      v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 4;
      v = c & 0x07;
    }
    bool ok = n > 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      v = (v << 6) | (cc & 0x3F);
    }
    if (!ok) {
      // Only one byte is skipped, so decoding resumes at the next byte: a cut-off E2 82 at the end
      // yields two replacements.
      out.push_back({0xFFFD, i, i + 1});
      ++i;
      continue;
    }
    out.push_back({v, i, i + n});
    i += n;
  }
  return out;
}

// Code points that belong to the emoji before them.
bool IsEmojiModifier(char32_t cp) {
  return cp == 0xFE0F || cp == 0x200D || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace

// Symbols shown as text by default, such as 0x2764, are not matched; they count as emoji only when
// 0xFE0F follows, which the run splitter checks.
bool IsEmojiCodePoint(char32_t cp) {
  if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
  // Symbols of the older blocks that are shown as pictures by default.
  static constexpr char32_t kDefaultPictures[] = {
      0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615,
      0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA,
      0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
      0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
  };
  if (cp >= 0x2648 && cp <= 0x2653) return true;  // the zodiac
  for (char32_t p : kDefaultPictures) {
    if (p == cp) return true;
  }
  return false;
}

std::vector<TextRun> SplitRuns(std::string_view line) {
  const std::vector<CodePoint> cps = Decode(line);
  std::vector<TextRun> runs;
  for (size_t i = 0; i < cps.size(); ++i) {
    const CodePoint& c = cps[i];
    // For the keycap 1, FE0F, 20E3 the digit is emoji because FE0F follows, and the other two join
    // its run as modifiers. A plain 1 stays text.
    bool emoji = IsEmojiCodePoint(c.value) || (i + 1 < cps.size() && cps[i + 1].value == 0xFE0F);
    if (IsEmojiModifier(c.value) && !runs.empty() && runs.back().emoji) emoji = true;
    if (runs.empty() || runs.back().emoji != emoji) runs.push_back({{}, emoji});
    runs.back().text.append(line.substr(c.begin, c.end - c.begin));
  }
  return runs;
}

namespace {

// Appends the lines of one paragraph (no '\n' inside).
void WrapParagraph(std::string_view para, float width, const std::function<float(std::string_view)>& measure,
                   std::vector<std::string>& out) {
  // A width of zero or less means no wrapping.
  if (width <= 0 || measure(para) <= width) {
    out.emplace_back(para);
    return;
  }
  std::string line;
  size_t pos = 0;
  // The bound is inclusive so that a trailing space still yields a last, empty word; the search
  // then finds nothing and the loop ends.
  while (pos <= para.size()) {
    size_t space = para.find(' ', pos);
    if (space == std::string_view::npos) space = para.size();
    std::string_view word = para.substr(pos, space - pos);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure(candidate) <= width) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) out.push_back(std::move(line));
      line.clear();
      // A word wider than the whole line is cut between code points.
      const std::vector<CodePoint> cps = Decode(word);
      size_t start = 0;
      for (size_t k = 0; k < cps.size(); ++k) {
        std::string_view piece = word.substr(cps[start].begin, cps[k].end - cps[start].begin);
        // Requiring k > start leaves at least one code point on each piece, even if it alone is
        // too wide. At width 3 with unit letters, "abcdefgh" gives "abc" and "def", and "gh"
        // starts the next line.
        if (k > start && measure(piece) > width) {
          out.emplace_back(word.substr(cps[start].begin, cps[k].begin - cps[start].begin));
          start = k;
        }
      }
      // The rest stays open so following words can join it. A word that fits a line by itself
      // arrives here uncut.
      if (start < cps.size()) line = std::string(word.substr(cps[start].begin));
    }
    pos = space + 1;
  }
  if (!line.empty()) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, float width,
                                   const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    const size_t nl = text.find('\n', pos);
    std::string_view para =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Drops the carriage return of a Windows line ending, which would otherwise be measured and
    // drawn.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    WrapParagraph(para, width, measure, lines);
    if (nl == std::string_view::npos) break;
    // After a final newline this equals the text's size, which gives one more, empty paragraph.
    pos = nl + 1;
  }
  return lines;
}

}  // namespace engine::sdl
