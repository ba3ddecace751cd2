#include "tools/rebus_art/rebus_painter.h"

#include <algorithm>
#include <cmath>

#include "tools/rebus_rules/utf8_text.h"

namespace rebus::art {

namespace {

constexpr int kSignRow = 140;     // height of the row of signs above a picture
constexpr int kPictureBox = 250;  // height of the picture box
constexpr int kCommaTail = 56;    // room under the picture box for the tails of the commas
constexpr int kPartHeight = kSignRow + kPictureBox + kCommaTail;
constexpr int kGap = 110;          // between elements in a row: far wider than a comma's gap to its picture
constexpr int kRowGap = 90;        // between rows, each cropped to its ink
constexpr int kCommaGap = 10;      // between commas
constexpr int kCommaHug = 4;       // between a picture and its first comma
constexpr int kStackGap = 4;       // letters that stand on other letters (НА, ПОД)
constexpr int kStackGapOver = 60;  // letters held above other letters (НАД)
constexpr SDL_Color kInk{62, 39, 35, 255};
constexpr SDL_Color kNumber{106, 27, 154, 255};
constexpr SDL_Color kStrike{229, 57, 53, 255};
constexpr SDL_Color kEquals{30, 136, 229, 255};
constexpr SDL_Color kCard{255, 255, 255, 255};
constexpr SDL_Color kBack{74, 109, 111, 255};  // the back of a closed card
constexpr SDL_Color kBackEdge{46, 72, 74, 255};

std::u32string WithoutSelectors(const std::string& text) {
  std::u32string out;
  if (auto cps = content::ToCodepoints(text)) {
    for (char32_t cp : *cps) {
      if (cp != 0xFE0F && cp != 0xFE0E) out.push_back(cp);
    }
  }
  return out;
}

SurfacePtr RenderText(TTF_Font* font, const std::string& text, SDL_Color colour) {
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!raw) return nullptr;
  SurfacePtr owned(raw);
  return ToCanvasFormat(owned.get());
}

// The text cropped to its ink.
SurfacePtr RenderInk(TTF_Font* font, const std::string& text, SDL_Color colour) {
  SurfacePtr text_surface = RenderText(font, text, colour);
  return text_surface ? CropToInk(text_surface.get()) : nullptr;
}

// The row of signs over a picture: replacements, crossed letters, picked positions; null when none.
SurfacePtr PaintSigns(const content::RebusPart& part, const ArtFonts& fonts) {
  std::vector<SurfacePtr> signs;
  for (const auto& [from, to] : part.replace) {
    SurfacePtr a = RenderInk(fonts.signs, content::UpperCase(from), kInk);
    SurfacePtr eq = RenderInk(fonts.signs, "=", kEquals);
    SurfacePtr b = RenderInk(fonts.signs, content::UpperCase(to), kInk);
    if (!a || !eq || !b) return nullptr;
    int h = std::max({a->h, eq->h, b->h});
    SurfacePtr sign = NewCanvas(a->w + eq->w + b->w + 24, h);
    DrawOver(a.get(), sign.get(), 0, h - a->h);
    DrawOver(eq.get(), sign.get(), a->w + 12, (h - eq->h) / 2);
    DrawOver(b.get(), sign.get(), a->w + eq->w + 24, h - b->h);
    signs.push_back(std::move(sign));
  }
  for (const auto& letter : part.crossed) {
    SurfacePtr glyph = RenderInk(fonts.signs, content::UpperCase(letter), kInk);
    if (!glyph) return nullptr;
    const int pad = 14;
    SurfacePtr sign = NewCanvas(glyph->w + 2 * pad, glyph->h + 2 * pad);
    DrawOver(glyph.get(), sign.get(), pad, pad);
    DrawThickLine(sign.get(), 4, static_cast<float>(sign->h - 4), static_cast<float>(sign->w - 4), 4, 12,
                  kStrike);
    signs.push_back(std::move(sign));
  }
  if (!part.pick.empty()) {
    std::string numbers;
    for (int pos : part.pick) numbers += (numbers.empty() ? "" : " ") + std::to_string(pos);
    SurfacePtr sign = RenderInk(fonts.signs, numbers, kEquals);
    if (!sign) return nullptr;
    signs.push_back(std::move(sign));
  }
  if (signs.empty()) return nullptr;
  int width = 0, height = 0;
  for (const auto& s : signs) {
    width += s->w + (width ? 40 : 0);
    height = std::max(height, s->h);
  }
  SurfacePtr row = NewCanvas(width, height);
  int x = 0;
  for (const auto& s : signs) {
    DrawOver(s.get(), row.get(), x, (height - s->h) / 2);
    x += s->w + 40;
  }
  if (row->h > kSignRow - 10) {
    int w = row->w * (kSignRow - 10) / row->h;
    row = ShrinkArea(row.get(), std::max(w, 1), kSignRow - 10);
  }
  return row;
}

// The emoji of a picture scaled into the picture box.
SurfacePtr PaintEmoji(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  std::u32string emoji = WithoutSelectors(part.emoji);
  if (!EmojiProvided(fonts.emoji, part.emoji)) {
    error = "the emoji font has no glyph for " + part.emoji + " (" + part.picture + ")";
    return nullptr;
  }
  SurfacePtr raw = RenderText(fonts.emoji, content::ToUtf8(emoji), SDL_Color{255, 255, 255, 255});
  if (!raw) {
    error = std::string("cannot render ") + part.picture + ": " + TTF_GetError();
    return nullptr;
  }
  raw = CropToInk(raw.get());
  const int target = kPictureBox - 10;
  int w = raw->w * target / std::max(raw->h, 1);
  int h = target;
  if (w > 300) {  // very wide art: keep it inside a sensible box
    h = h * 300 / w;
    w = 300;
  }
  SurfacePtr picture = StretchLinear(raw.get(), w, h);
  if (!picture) error = std::string("cannot scale ") + part.picture + ": " + SDL_GetError();
  return picture;
}

// The digits of a number, in their own colour so that they read as a number and not as letters.
SurfacePtr PaintDigits(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  SurfacePtr digits = RenderInk(fonts.letters, part.number, kNumber);
  if (!digits) error = std::string("cannot render ") + part.number + ": " + TTF_GetError();
  return digits;
}

// The commas on one side of a picture: the glyph they are drawn with, the gap between them and the width
// of the row from the picture's edge. Three commas or more are drawn smaller and closer, so that their row
// does not push the picture down to a thumbnail on the card.
struct CommaRow {
  SDL_Surface* glyph = nullptr;
  SurfacePtr small;  // owns the glyph when it is shrunk
  int gap = kCommaGap;
  int width = 0;
};

CommaRow CommasOf(int count, SDL_Surface* comma) {
  CommaRow row;
  row.glyph = comma;
  if (count >= 3) {
    const int percent = count == 3 ? 75 : 65;
    row.small =
        ShrinkArea(comma, std::max(1, comma->w * percent / 100), std::max(1, comma->h * percent / 100));
    if (row.small) row.glyph = row.small.get();
    row.gap = kCommaGap / 2;
  }
  if (count > 0) row.width = kCommaHug + count * row.glyph->w + (count - 1) * row.gap;
  return row;
}

// A picture or a number with its signs above and its commas on the baseline, hugging the drawing.
SurfacePtr PaintSigned(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  SurfacePtr picture = part.IsNumber() ? PaintDigits(part, fonts, error) : PaintEmoji(part, fonts, error);
  if (!picture) return nullptr;
  if (part.flipped) RotateHalfTurn(picture.get());

  SurfacePtr comma = RenderInk(fonts.commas, ",", kInk);
  if (!comma) {
    error = std::string("cannot render a comma: ") + TTF_GetError();
    return nullptr;
  }
  CommaRow before = CommasOf(part.commasBefore, comma.get());
  CommaRow after = CommasOf(part.commasAfter, comma.get());
  SurfacePtr signs = PaintSigns(part, fonts);
  int width = std::max(before.width + picture->w + after.width, signs ? signs->w : 0);
  SurfacePtr out = NewCanvas(width, kPartHeight);
  int picX = (width - (before.width + picture->w + after.width)) / 2 + before.width;
  int picY = kSignRow + (kPictureBox - picture->h) / 2;
  DrawOver(picture.get(), out.get(), picX, picY);
  // The comma's dot sits on the picture's baseline; its tail hangs below it.
  auto commaY = [&](const CommaRow& row) { return picY + picture->h - row.glyph->h * 2 / 5; };
  for (int i = 0; i < part.commasBefore; ++i)
    DrawOver(before.glyph, out.get(), picX - kCommaHug - (i + 1) * before.glyph->w - i * before.gap,
             commaY(before));
  for (int i = 0; i < part.commasAfter; ++i)
    DrawOver(after.glyph, out.get(), picX + picture->w + kCommaHug + i * (after.glyph->w + after.gap),
             commaY(after));
  if (signs)
    DrawOver(signs.get(), out.get(), picX + picture->w / 2 - signs->w / 2, (kSignRow - signs->h) / 2);
  return out;
}

// Letters drawn above other letters, both lines centred on one another.
SurfacePtr PaintStack(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  SurfacePtr over = RenderInk(fonts.letters, content::UpperCase(part.over), kInk);
  SurfacePtr under = RenderInk(fonts.letters, content::UpperCase(part.under), kInk);
  if (!over || !under) {
    error = std::string("cannot render ") + part.over + " / " + part.under + ": " + TTF_GetError();
    return nullptr;
  }
  // The upper letters are smaller, so they read as standing on (or held over) the lower ones.
  over = ShrinkArea(over.get(), std::max(1, over->w * 3 / 4), std::max(1, over->h * 3 / 4));
  if (!over) {
    error = "cannot scale " + part.over;
    return nullptr;
  }
  const int gap = content::UpperCase(part.reading) == "НАД" ? kStackGapOver : kStackGap;
  const int room = kPartHeight - 20;
  const int height = over->h + gap + under->h;
  if (height > room) {
    over = ShrinkArea(over.get(), std::max(1, over->w * room / height), std::max(1, over->h * room / height));
    under =
        ShrinkArea(under.get(), std::max(1, under->w * room / height), std::max(1, under->h * room / height));
  }
  const int width = std::max(over->w, under->w) + 8;
  const int top = (kPartHeight - (over->h + gap + under->h)) / 2;
  SurfacePtr out = NewCanvas(width, kPartHeight);
  DrawOver(over.get(), out.get(), (width - over->w) / 2, top);
  DrawOver(under.get(), out.get(), (width - under->w) / 2, top + over->h + gap);
  return out;
}

SurfacePtr PaintLetters(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  SurfacePtr letters = RenderInk(fonts.letters, content::UpperCase(part.text), kInk);
  if (!letters) {
    error = std::string("cannot render ") + part.text + ": " + TTF_GetError();
    return nullptr;
  }
  SurfacePtr out = NewCanvas(letters->w + 8, kPartHeight);
  DrawOver(letters.get(), out.get(), 4, kSignRow + (kPictureBox - letters->h) / 2);
  return out;
}

// The parts of each row, in reading order.
using Rows = std::vector<std::vector<size_t>>;

// All parts in one row, or the parts before `split` in a first row and the rest in a second.
Rows SplitAt(size_t count, size_t split) {
  Rows rows(1);
  for (size_t i = 0; i < count; ++i) {
    if (i == split && i > 0) rows.emplace_back();
    rows.back().push_back(i);
  }
  return rows;
}

// The parts drawn row by row, cropped to their ink: a lone row as it is, more rows stacked like lines of
// text, left-aligned, each cropped to its own ink so that no empty sign row widens the gap between them.
SurfacePtr Compose(const std::vector<SurfacePtr>& painted, const Rows& rows) {
  std::vector<SurfacePtr> lines;
  int width = 0, height = 0;
  for (const auto& row : rows) {
    int rowWidth = 0;
    for (size_t i : row) rowWidth += painted[i]->w + (rowWidth ? kGap : 0);
    SurfacePtr line = NewCanvas(rowWidth, kPartHeight);
    if (!line) return nullptr;
    int x = 0;
    for (size_t i : row) {
      DrawOver(painted[i].get(), line.get(), x, 0);
      x += painted[i]->w + kGap;
    }
    line = CropToInk(line.get());
    if (!line) return nullptr;
    width = std::max(width, line->w);
    height += line->h + (lines.empty() ? 0 : kRowGap);
    lines.push_back(std::move(line));
  }
  if (lines.size() == 1) return std::move(lines.front());
  SurfacePtr composed = NewCanvas(width, height);
  if (!composed) return nullptr;
  int y = 0;
  for (const auto& line : lines) {
    DrawOver(line.get(), composed.get(), 0, y);
    y += line->h + kRowGap;
  }
  return composed;
}

}  // namespace

bool EmojiProvided(TTF_Font* emoji, const std::string& text) {
  std::u32string cps = WithoutSelectors(text);
  if (cps.empty()) return false;
  for (char32_t cp : cps) {
    if (cp == 0x200D) continue;  // joiner of emoji sequences
    if (!TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(cp))) return false;
  }
  return true;
}

SurfacePtr PaintPart(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
  if (part.IsText()) return PaintLetters(part, fonts, error);
  if (part.IsStack()) return PaintStack(part, fonts, error);
  return PaintSigned(part, fonts, error);
}

SurfacePtr PaintRebus(const std::vector<content::RebusPart>& parts, const ArtFonts& fonts, int size,
                      std::string& error) {
  std::vector<SurfacePtr> painted;
  for (const auto& part : parts) {
    SurfacePtr one = PaintPart(part, fonts, error);
    if (!one) return nullptr;
    painted.push_back(std::move(one));
  }
  if (painted.empty()) {
    error = "a rebus needs at least one part";
    return nullptr;
  }
  const int margin = size / 16;
  const double room = size - 2.0 * margin;
  auto scaleOf = [&](const SurfacePtr& drawing) {
    return std::min({room / drawing->w, room / drawing->h, 1.25});
  };
  SurfacePtr composed = Compose(painted, SplitAt(painted.size(), painted.size()));
  if (!composed) {
    error = std::string("cannot compose the picture: ") + SDL_GetError();
    return nullptr;
  }
  double scale = scaleOf(composed);
  // A second row breaks the left-to-right reading, so only a crowded rebus of three parts or more gets one
  // (one row would shrink it below half its working size), and only when it makes the drawing much larger;
  // from four parts on each row keeps at least two.
  const size_t rowMin = painted.size() >= 4 ? 2 : 1;
  const bool crowded = painted.size() >= 3 && scale < 0.5;
  // Letters alone on a row would read as a word of their own: each row holds a drawn element.
  auto drawnIn = [&](size_t from, size_t to) {
    return std::any_of(parts.begin() + static_cast<long>(from), parts.begin() + static_cast<long>(to),
                       [](const content::RebusPart& p) { return !p.IsText(); });
  };
  for (size_t split = rowMin; crowded && split + rowMin <= painted.size(); ++split) {
    if (!drawnIn(0, split) || !drawnIn(split, parts.size())) continue;
    SurfacePtr two = Compose(painted, SplitAt(painted.size(), split));
    if (two && scaleOf(two) > scale * 1.3) {
      composed = std::move(two);
      scale = scaleOf(composed);
    }
  }
  int w = std::max(1, static_cast<int>(std::lround(composed->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(composed->h * scale)));
  SurfacePtr fitted = scale < 1.0 ? ShrinkArea(composed.get(), w, h) : StretchLinear(composed.get(), w, h);
  SurfacePtr card = NewCanvas(size, size);
  if (!fitted || !card) {
    error = std::string("cannot fit the picture: ") + SDL_GetError();
    return nullptr;
  }
  FillRoundedRect(card.get(), SDL_Rect{0, 0, size, size}, size / 10.0f, kCard);
  DrawOver(fitted.get(), card.get(), (size - w) / 2, (size - h) / 2);
  return card;
}

SurfacePtr PaintPreview(const std::vector<content::RebusPart>& firstCard, int cards, const ArtFonts& fonts,
                        int size, std::string& error) {
  const int front = size * 3 / 4;
  const int step = cards > 1 ? (size - front) / (cards - 1) : 0;
  SurfacePtr face = PaintRebus(firstCard, fonts, front, error);
  SurfacePtr out = NewCanvas(size, size);
  SurfacePtr mark = RenderInk(fonts.letters, "?", kCard);
  if (!face || !out || !mark) return nullptr;
  // Backs from the last card forward: each one step up and to the right of the card before it.
  for (int k = cards - 1; k >= 1; --k) {
    SDL_Rect rect{k * step, size - front - k * step, front, front};
    FillRoundedRect(out.get(), rect, front / 10.0f, kBackEdge);
    SDL_Rect inner{rect.x + 6, rect.y + 6, rect.w - 12, rect.h - 12};
    FillRoundedRect(out.get(), inner, front / 10.0f - 6, kBack);
    int mh = front / 3, mw = mark->w * mh / std::max(mark->h, 1);
    SurfacePtr small = ShrinkArea(mark.get(), std::max(mw, 1), std::max(mh, 1));
    if (small) DrawOver(small.get(), out.get(), rect.x + front - mw - front / 10, rect.y + front / 12);
  }
  SDL_Rect edge{0, size - front, front, front};
  FillRoundedRect(out.get(), edge, front / 10.0f, kBackEdge);
  SurfacePtr inset = ShrinkArea(face.get(), front - 8, front - 8);
  if (!inset) return nullptr;
  DrawOver(inset.get(), out.get(), 4, size - front + 4);
  return out;
}

}  // namespace rebus::art
