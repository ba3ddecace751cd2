/*
 * Turns text requests into cached SDL textures. Get looks a request up by text, font, sizes,
 * alignment and colour; on a miss RenderSurface picks and sizes a font, wraps the text, draws it
 * line by line and joins the lines into one ARGB surface, which becomes the texture. Letter fonts
 * are shared by path and resized between requests, so a font's size holds only for the request
 * being drawn. EndFrame has to run once a frame, since its counter decides when unused textures
 * go.
 */
#include "apps/sdl_backend/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "apps/sdl_backend/text_layout.h"
#include "engine/assets.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr int kMeasurePoints = 100;  // point size at which a font's line skip is measured
constexpr int kEmojiPoints = 109;    // the emoji font's one bitmap strike

// A new transparent ARGB surface.
SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// Copies src into dst at (x, y), converting to dst's format; pixels are replaced, not blended (the pieces
// of a text never overlap).
void CopyInto(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  // Blending onto the clear surface would multiply the colour by its alpha: white at alpha 128
  // would land as grey 128 and darken again when the texture is drawn.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_Rect at{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &at);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts)
    : renderer_(renderer), assets_(assets), fonts_(std::move(fonts)) {
  // When this fails, OpenFace and EmojiFont open nothing and the destructor does not call
  // TTF_Quit.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) platform::Logf("text: SDL_ttf does not start: {}", TTF_GetError());
}

// Fonts are closed before TTF_Quit shuts their library down. The textures belong to the SDL
// renderer, so it must still exist here.
TextRenderer::~TextRenderer() {
  for (auto& [key, c] : cache_) SDL_DestroyTexture(c.image.texture);
  for (auto& [path, face] : faces_) {
    if (face.font) TTF_CloseFont(face.font);
  }
  if (emoji_) TTF_CloseFont(emoji_);
  if (ttfReady_) TTF_Quit();
}

// Opens a font file once per path. A failure is stored too, with a null font, so later calls
// return nullptr without trying or logging again. Map nodes do not move, so the pointer stays good
// as other faces are added.
TextRenderer::Face* TextRenderer::OpenFace(const std::string& path) {
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
  Face face;
  if (ttfReady_) face.font = TTF_OpenFont(path.c_str(), kMeasurePoints);
  if (!face.font) {
    platform::Logf("text: cannot open the font {}: {}", path, TTF_GetError());
  } else {
    face.size = kMeasurePoints;
    // A line skip of 116 pixels at 100 points gives 1.16. The lower bound keeps the division in
    // Sized away from zero.
    face.lineSkipPerPoint = std::max(0.1f, TTF_FontLineSkip(face.font) / static_cast<float>(kMeasurePoints));
  }
  Face& stored = faces_.emplace(path, face).first->second;
  return stored.font ? &stored : nullptr;
}

// Tries the name as an asset key, then as a file in the font folder, and ends at DejaVuSans.ttf. A
// known asset whose file does not open goes straight to that default.
TextRenderer::Face* TextRenderer::LetterFace(std::string_view font) {
  const std::filesystem::path dir(fonts_.fontDir);
  if (!font.empty()) {
    if (const FontAsset* asset = assets_.FindFont(font)) {
      if (Face* f = OpenFace(asset->path)) return f;
    } else {
      const std::string lower = Lower(font);
      std::filesystem::path file = lower == "bold" ? dir / "DejaVuSans-Bold.ttf" : dir / std::string(font);
      if (file.extension() != ".ttf") file += ".ttf";
      std::error_code ec;
      if (std::filesystem::exists(file, ec)) {
        if (Face* f = OpenFace(file.string())) return f;
      }
    }
  }
  return OpenFace((dir / "DejaVuSans.ttf").string());
}

TTF_Font* TextRenderer::EmojiFont() {
  // One attempt for the object's lifetime. Without the font, Measure and RenderLine give emoji
  // runs to the letter font.
  if (!emojiTried_) {
    emojiTried_ = true;
    if (ttfReady_ && !fonts_.emojiFont.empty()) {
      emoji_ = TTF_OpenFont(fonts_.emojiFont.c_str(), kEmojiPoints);
      if (!emoji_)
        platform::Logf("text: cannot open the emoji font {}: {}", fonts_.emojiFont, TTF_GetError());
    }
  }
  return emoji_;
}

TTF_Font* TextRenderer::Sized(Face& face, int lineHeight) {
  // Inverts the measured ratio: a line height of 58 at 1.16 per point gives 50 points. The size is
  // recorded only if SDL_ttf accepts it.
  const int points = std::max(1, static_cast<int>(std::lround(lineHeight / face.lineSkipPerPoint)));
  if (face.size != points && TTF_SetFontSize(face.font, points) == 0) face.size = points;
  return face.font;
}

// Width of a line for wrapping. Emoji runs are scaled by the ratio of the font heights: letters 30
// high and emoji 120 high give 0.25, so a 136 pixel run counts as 34. RenderLine rounds to whole
// pixels, so the final image takes its width from the drawn surfaces instead.
float TextRenderer::Measure(TTF_Font* letters, std::string_view line) {
  float width = 0;
  TTF_Font* emoji = EmojiFont();
  const float emojiScale = emoji ? TTF_FontHeight(letters) / static_cast<float>(TTF_FontHeight(emoji)) : 1.f;
  for (const TextRun& run : SplitRuns(line)) {
    int w = 0;
    int h = 0;
    if (run.emoji && emoji) {
      TTF_SizeUTF8(emoji, run.text.c_str(), &w, &h);
      width += w * emojiScale;
    } else {
      TTF_SizeUTF8(letters, run.text.c_str(), &w, &h);
      width += static_cast<float>(w);
    }
  }
  return width;
}

SDL_Surface* TextRenderer::RenderLine(TTF_Font* letters, std::string_view line, std::uint8_t r,
                                      std::uint8_t g, std::uint8_t b) {
  const int height = TTF_FontHeight(letters);
  TTF_Font* emoji = EmojiFont();
  std::vector<SDL_Surface*> pieces;
  int width = 0;
  for (const TextRun& run : SplitRuns(line)) {
    SDL_Surface* s = nullptr;
    if (run.emoji && emoji) {
      SDL_Surface* raw = TTF_RenderUTF8_Blended(emoji, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (raw) {
        // The font has one strike whatever size is asked: scale it to the letters' height.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (argb) {
          const float k = height / static_cast<float>(std::max(argb->h, 1));
          s = NewSurface(std::max(1, static_cast<int>(std::lround(argb->w * k))), height);
          // The linear stretch needs both surfaces in one 32-bit format, hence the conversion
          // above.
          if (s && SDL_SoftStretchLinear(argb, nullptr, s, nullptr) != 0)
            SDL_BlitScaled(argb, nullptr, s, nullptr);
          SDL_FreeSurface(argb);
        }
      }
    } else if (!run.text.empty()) {
      s = TTF_RenderUTF8_Blended(letters, run.text.c_str(), SDL_Color{r, g, b, 255});
    }
    if (s) {
      width += s->w;
      pieces.push_back(s);
    }
  }
  if (pieces.empty()) return nullptr;  // an empty line only takes its place
  if (pieces.size() == 1 && pieces[0]->h == height && pieces[0]->format->format == SDL_PIXELFORMAT_ARGB8888) {
    return pieces[0];
  }
  SDL_Surface* out = NewSurface(width, height);
  int x = 0;
  for (SDL_Surface* s : pieces) {
    // Pieces are freed even when the joined surface could not be made.
    if (out) CopyInto(s, out, x, 0);
    x += s->w;
    SDL_FreeSurface(s);
  }
  return out;
}

SDL_Surface* TextRenderer::RenderSurface(const TextRequest& request) {
  if (request.text.empty() || request.lineHeight <= 0) return nullptr;
  Face* face = LetterFace(request.font);
  if (!face) return nullptr;
  TTF_Font* letters = Sized(*face, request.lineHeight);
  const auto measure = [&](std::string_view line) { return Measure(letters, line); };
  const std::vector<std::string> lines =
      WrapLines(request.text, static_cast<float>(request.wrapWidth), measure);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    SDL_Surface* s = RenderLine(letters, line, request.r, request.g, request.b);
    // A line without a surface keeps its place as null, so the index below still gives the right
    // height for the lines after it.
    rendered.push_back(s);
    if (s) width = std::max(width, s->w);
  }
  const int skip = TTF_FontLineSkip(letters);
  const int fontHeight = TTF_FontHeight(letters);
  // The last line takes the font height, not the skip: 3 lines with skip 24 and height 28 need 2 *
  // 24 + 28 = 76 pixels.
  const int height = skip * static_cast<int>(lines.size() - 1) + fontHeight;
  SDL_Surface* out = nullptr;
  if (width > 0) out = NewSurface(width, height);
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (out && s->w > 0) {
      int x = 0;
      if (request.alignment == TextAlignment::Center) x = (width - s->w) / 2;
      if (request.alignment == TextAlignment::Right) x = width - s->w;
      CopyInto(s, out, x, static_cast<int>(i) * skip);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

// A failed render is cached with a null texture, so it is not repeated while the request keeps
// coming. The returned pointer lasts until EndFrame drops the entry.
const TextImage* TextRenderer::Get(const TextRequest& request) {
  if (request.text.empty() || request.lineHeight <= 0) return nullptr;
  const std::uint32_t rgb = (std::uint32_t{request.r} << 16) | (std::uint32_t{request.g} << 8) | request.b;
  Key key{std::string(request.text), std::string(request.font),           request.lineHeight,
          request.wrapWidth,         static_cast<int>(request.alignment), rgb};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Cached c;
    if (SDL_Surface* s = RenderSurface(request)) {
      c.image.texture = SDL_CreateTextureFromSurface(renderer_, s);
      c.image.width = s->w;
      c.image.height = s->h;
      SDL_FreeSurface(s);
      if (c.image.texture) SDL_SetTextureBlendMode(c.image.texture, SDL_BLENDMODE_BLEND);
    }
    ++renders_;
    it = cache_.emplace(std::move(key), c).first;
  }
  it->second.lastUsed = frame_;
  return it->second.image.texture ? &it->second.image : nullptr;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Written as a sum because frame_ - kKeepFrames would wrap around in the first frames. A text
    // last used in frame 10 goes when frame_ reaches 101.
    if (it->second.lastUsed + kKeepFrames < frame_) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
