#include "tools/rebus_art/rebus_painter.h"

#include <algorithm>
#include <cmath>

#include "tools/rebus_rules/utf8_text.h"

namespace rebus::art {

namespace {

constexpr int kSignRow = 120;     // height of the row of signs above a picture
constexpr int kPictureBox = 250;  // height of the picture box
constexpr int kPartHeight = kSignRow + kPictureBox;
constexpr int kGap = 90;      // between elements in a row: wider than a comma's gap to its picture
constexpr int kRowGap = 24;   // between rows
constexpr int kCommaGap = 6;  // between commas
constexpr SDL_Color kInk{62, 39, 35, 255};
constexpr SDL_Color kStrike{229, 57, 53, 255};
constexpr SDL_Color kEquals{30, 136, 229, 255};
constexpr SDL_Color kCard{255, 255, 255, 255};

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

SurfacePtr PaintPicture(const content::RebusPart& part, const ArtFonts& fonts, std::string& error) {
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
  if (!picture) {
    error = std::string("cannot scale ") + part.picture + ": " + SDL_GetError();
    return nullptr;
  }
  if (part.flipped) RotateHalfTurn(picture.get());

  SurfacePtr comma = RenderInk(fonts.commas, ",", kInk);
  if (!comma) {
    error = std::string("cannot render a comma: ") + TTF_GetError();
    return nullptr;
  }
  auto commaBlock = [&](int count) { return count > 0 ? count * (comma->w + kCommaGap) + 2 : 0; };
  int before = commaBlock(part.commasBefore);
  int after = commaBlock(part.commasAfter);
  SurfacePtr signs = PaintSigns(part, fonts);
  int width = std::max(before + picture->w + after, signs ? signs->w : 0);
  SurfacePtr out = NewCanvas(width, kPartHeight);
  int picX = (width - (before + picture->w + after)) / 2 + before;
  int picY = kSignRow + (kPictureBox - picture->h) / 2;
  DrawOver(picture.get(), out.get(), picX, picY);
  for (int i = 0; i < part.commasBefore; ++i)
    DrawOver(comma.get(), out.get(), picX - 2 - (i + 1) * (comma->w + kCommaGap), kSignRow + 6);
  for (int i = 0; i < part.commasAfter; ++i)
    DrawOver(comma.get(), out.get(), picX + picture->w + 2 + i * (comma->w + kCommaGap), kSignRow + 6);
  if (signs)
    DrawOver(signs.get(), out.get(), picX + picture->w / 2 - signs->w / 2, (kSignRow - signs->h) / 2);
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

struct Layout {
  std::vector<std::vector<size_t>> rows;
  int width = 0;
  int height = 0;
};

Layout MakeLayout(const std::vector<SurfacePtr>& parts, size_t split) {
  Layout layout;
  layout.rows.emplace_back();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == split && i > 0) layout.rows.emplace_back();
    layout.rows.back().push_back(i);
  }
  for (const auto& row : layout.rows) {
    int w = 0;
    for (size_t i : row) w += parts[i]->w + (w ? kGap : 0);
    layout.width = std::max(layout.width, w);
  }
  layout.height = static_cast<int>(layout.rows.size()) * kPartHeight +
                  (static_cast<int>(layout.rows.size()) - 1) * kRowGap;
  return layout;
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
  return part.IsText() ? PaintLetters(part, fonts, error) : PaintPicture(part, fonts, error);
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
  auto scaleOf = [&](const Layout& l) { return std::min(room / l.width, room / l.height); };
  Layout best = MakeLayout(painted, painted.size());
  for (size_t split = 1; split < painted.size(); ++split) {
    Layout two = MakeLayout(painted, split);
    if (scaleOf(two) > scaleOf(best) * 1.1) best = two;
  }
  // Compose at working size, then fit.
  SurfacePtr composed = NewCanvas(best.width, best.height);
  int y = 0;
  for (const auto& row : best.rows) {
    int rowWidth = 0;
    for (size_t i : row) rowWidth += painted[i]->w + (rowWidth ? kGap : 0);
    int x = (best.width - rowWidth) / 2;
    for (size_t i : row) {
      DrawOver(painted[i].get(), composed.get(), x, y);
      x += painted[i]->w + kGap;
    }
    y += kPartHeight + kRowGap;
  }
  composed = CropToInk(composed.get());
  double scale = std::min({room / composed->w, room / composed->h, 1.25});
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

}  // namespace rebus::art
