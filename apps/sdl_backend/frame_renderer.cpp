/*
 * Draws the engine's render list with an SDL renderer. Each frame turns the visible items into
 * placed_, a bottom-to-top list in output pixels, and then draws from it. The plain path draws
 * every entry as it is; the fast path skips what is hidden or off screen, and with the software
 * renderer it also keeps the unchanged bottom items in a layer texture that is copied in one go.
 * That reuse rests on comparing this frame's entries with the last frame's, so whatever changes an
 * item's look must be part of the comparison.
 */
#include "apps/sdl_backend/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace engine::sdl {
namespace {

constexpr float kDegree = 3.14159265358979f / 180.f;  // radians

Uint8 Byte(float v) {
  // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Values outside 0 to 1 are clamped
  // first, since the cast would wrap them.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// World point to logical screen pixel.
SDL_FPoint ToScreen(Vec3 world, float ppu, const RenderList& list) {
  // World y grows upwards and screen y downwards, hence the swapped signs. With the camera at the
  // origin, 100 pixels per unit and a 600 by 1000 screen, the point (1, 2) lands at (400, 300).
  return {(world.x - list.cameraPosition.x) * ppu + list.screenSize.x / 2,
          list.screenSize.y / 2 - (world.y - list.cameraPosition.y) * ppu};
}

SDL_FPoint ToOutput(SDL_FPoint logical, const ScreenView& view) {
  const Vec2 p = view.ToOutput({logical.x, logical.y});
  return {p.x, p.y};
}

// The output pixels SDL's software renderer fills for a float rectangle: it truncates each member.
SDL_Rect Truncated(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// A solid picture's colour modulated by a tint, as SDL's blitters modulate each pixel.
SDL_Color Modulated(Uint32 argb, SDL_Color tint) {
  // The division drops the fraction: 200 tinted by 128 is 25600 / 255, which gives 100.
  const auto channel = [](Uint32 value, Uint8 by) { return static_cast<Uint8>(value * by / 255); };
  return {channel((argb >> 16) & 0xFF, tint.r), channel((argb >> 8) & 0xFF, tint.g),
          channel(argb & 0xFF, tint.b), channel(argb >> 24, tint.a)};
}

void Modulate(SDL_Texture* texture, SDL_Color colour) {
  // The tint stays on the texture after a copy, and items may share a texture, so it is set before
  // each one.
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts, DrawPaths paths)
    : renderer_(renderer),
      paths_(paths),
      textures_(renderer, assets),
      text_(renderer, assets, std::move(fonts)) {}

FrameRenderer::~FrameRenderer() {
  if (layer_.texture) SDL_DestroyTexture(layer_.texture);
}

void FrameRenderer::DrawFrame(Engine& engine) {
  textures_.DropRemoved();
  RenderList list = engine.BuildRenderList();
  bool resolved = false;
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawItem::Kind::Sprite && item.sprite && item.size.x == 0 && item.size.y == 0) {
      // A sprite of zero size may only lack its picture's dimensions. The |= calls ResolveSize for
      // each such sprite, even after one has succeeded.
      resolved |= textures_.ResolveSize(item.sprite->sprite);
    }
  }
  // The first list was built with the old sizes, so it is built again when any size became known.
  if (resolved) list = engine.BuildRenderList();
  Render(list);
}

void FrameRenderer::Render(const RenderList& list) {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  output_ = {0, 0, outputWidth, outputHeight};
  const Vec2 topLeft = view_.ToOutput({0, 0});
  const Vec2 bottomRight = view_.ToOutput(list.screenSize);
  // Both edges are rounded and the size is their difference, so the far edge lands on its own
  // rounded pixel: edges at 10.4 and 110.6 become 10 and 111, a width of 101.
  const int left = static_cast<int>(std::lround(topLeft.x));
  const int top = static_cast<int>(std::lround(topLeft.y));
  screen_ = {left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
             static_cast<int>(std::lround(bottomRight.y)) - top};
  // Bars exist when the output reaches beyond the game's screen; the clip then keeps items out of
  // them.
  const bool bars = !Contains(screen_, output_);
  SDL_RenderSetClipRect(renderer_, bars ? &screen_ : nullptr);

  // The orthographic size is half the visible height in world units: size 5 on a screen 1000
  // pixels high gives 100 pixels per unit. The fallback avoids dividing by zero.
  const float ppu = list.orthographicSize > 0 ? list.screenSize.y / (2 * list.orthographicSize) : 100.f;
  placed_.clear();
  for (const DrawItem& item : list.items) {
    if (item.color.a <= 0) continue;
    if (item.kind == DrawItem::Kind::Sprite) {
      PlaceSprite(item, ppu, list);
    } else {
      PlaceText(item, ppu, list);
    }
  }

  // Whatever lies under the last opaque picture covering the screen is never seen.
  Start start;
  start.screen = screen_;
  start.output = output_;
  start.background = {Byte(list.background.r), Byte(list.background.g), Byte(list.background.b), 255};
  if (paths_ == DrawPaths::Fast) {
    // Searches from the top down. If entry 3 of 5 covers the screen, drawing starts at 3 and
    // entries 0 to 2 are skipped.
    for (size_t i = placed_.size(); i-- > 0;) {
      if (!Covers(placed_[i], screen_)) continue;
      start.first = i;
      // The background may be left out only when the picture also covers the bars, and only with
      // the software renderer.
      start.clear = !textures_.software() || !Covers(placed_[i], output_);
      break;
    }
  }
  size_t next = start.first;
  if (paths_ == DrawPaths::Fast && textures_.software()) {
    // Clears or copies the layer itself, then returns the first entry still to be drawn.
    next = UseStillLayer(start);
  } else {
    Clear(start.background);
  }
  for (size_t i = next; i < placed_.size(); ++i) {
    if (paths_ == DrawPaths::Fast) {
      DrawFast(placed_[i]);
    } else {
      DrawPlain(placed_[i]);
    }
  }
  // placed_ holds plain pointers to textures of both caches, so their frame ends only after the
  // last draw.
  text_.EndFrame();
  textures_.EndFrame();
}

void FrameRenderer::PlaceSprite(const DrawItem& item, float ppu, const RenderList& list) {
  if (!item.sprite || item.size.x == 0 || item.size.y == 0) return;
  const SDL_FPoint pivot = ToOutput(ToScreen(item.position, ppu, list), view_);
  const Vec2 lo = item.Min();
  const Vec2 hi = item.Max();
  // In world space the top left corner has the smallest x and the largest y. Min and Max are
  // sorted again here because a negative size can swap them.
  const SDL_FPoint a =
      ToOutput(ToScreen({std::min(lo.x, hi.x), std::max(lo.y, hi.y), 0}, ppu, list), view_);  // top left
  Placed p;
  p.rotation = item.rotation;
  // Points into the sprite's own string, so it is for use within this frame only.
  p.sprite = item.sprite->sprite.c_str();
  p.dst = {a.x, a.y, std::fabs(item.size.x) * ppu * view_.scale, std::fabs(item.size.y) * ppu * view_.scale};
  // SDL wants the pivot measured from the rectangle's corner, not from the screen's.
  p.center = {pivot.x - p.dst.x, pivot.y - p.dst.y};
  // A negative size and the flip flag cancel each other out, hence the inequality.
  const bool flipX = (item.size.x < 0) != item.sprite->flipX;
  const bool flipY = (item.size.y < 0) != item.sprite->flipY;
  p.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  p.kind = item.rotation != 0 || p.flip != 0 ? Placed::Kind::CopyRotated : Placed::Kind::Copy;
  // Has to come after kind, rotation and centre are set, because Visible reads them.
  if (paths_ == DrawPaths::Fast && !Visible(p)) return;  // off screen: not even loaded
  const SpriteTexture* picture = textures_.Find(item.sprite->sprite);
  if (!picture) return;
  p.texture = picture->texture;
  p.picture = picture;
  p.textureWidth = picture->width;
  p.textureHeight = picture->height;
  p.colour = {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
  // A one-coloured picture looks the same however it is scaled, so a plain fill replaces the copy.
  // Turned or flipped ones keep the copy.
  if (paths_ == DrawPaths::Fast && picture->solid && p.kind == Placed::Kind::Copy) {
    p.kind = Placed::Kind::Fill;
    p.colour = Modulated(*picture->solid, p.colour);
    // Opaque entries are the ones that may hide everything below them, so the tint's alpha counts
    // as well as the picture's.
    p.opaque = p.colour.a == 255;
  } else {
    p.opaque = picture->opaque && p.colour.a == 255 && p.kind == Placed::Kind::Copy;
  }
  placed_.push_back(p);
}

void FrameRenderer::PlaceText(const DrawItem& item, float ppu, const RenderList& list) {
  const TextMesh* tm = item.text;
  if (!tm || item.size.x == 0 || item.size.y == 0) return;
  const float scale = view_.scale;
  const float sx = std::fabs(item.size.x);
  const float sy = std::fabs(item.size.y);
  TextRequest request;
  request.text = tm->text;
  request.font = tm->font;
  request.lineHeight = static_cast<int>(std::lround(tm->fontSize * sy * ppu * scale));
  // Uses the vertical scale, like the line height: the text is rendered in even proportions and
  // stretched sideways afterwards. The minimum of 1 keeps a tiny wrap width from turning into 0,
  // the value used for no wrapping.
  request.wrapWidth =
      tm->wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(tm->wrapWidth * sy * ppu * scale))) : 0;
  request.alignment = tm->alignment;
  request.r = Byte(item.color.r);
  request.g = Byte(item.color.g);
  request.b = Byte(item.color.b);
  // Text less than a pixel high is skipped, along with its cursor and highlight.
  if (request.lineHeight < 1) return;
  const TextImage* image = text_.Get(request);
  // Placed in logical pixels, then moved to the output.
  const SDL_FPoint at = ToScreen(item.position, ppu, list);
  const SDL_Color ink{request.r, request.g, request.b, Byte(item.color.a)};
  if (!image) {
    // An empty field's cursor stands where its text starts.
    if (tm->caret)
      PlaceMark(
          {at.x - 1.f, at.y - request.lineHeight / scale * 0.4f, 3.f, request.lineHeight / scale * 0.8f},
          ink);
    return;
  }
  // The stretch to the item's own proportions: an image 100 pixels wide at view scale 1, with sx 2
  // and sy 1, is drawn 200 wide.
  const float w = image->width / scale * (sx / sy);
  const float h = image->height / scale;
  // Without a wrap width the box has no extent, so left-aligned text starts at the position and
  // right-aligned text ends there. For x 100 and width 40, the left edge is 80 centred, 100
  // left-aligned and 60 right-aligned.
  const float halfBox = tm->wrapWidth > 0 ? tm->wrapWidth * sx * ppu / 2 : 0.f;
  float left = at.x - w / 2;
  if (tm->alignment == TextAlignment::Left) left = at.x - halfBox;
  if (tm->alignment == TextAlignment::Right) left = at.x + halfBox - w;
  const SDL_FRect logical{left, at.y - h / 2, w, h};
  // Selected for replacing: a highlight of the text's colour behind it.
  if (tm->selected)
    PlaceMark({left - 4.f, logical.y, w + 8.f, h}, {ink.r, ink.g, ink.b, Byte(item.color.a * 0.22f)});
  const SDL_FPoint corner = ToOutput({logical.x, logical.y}, view_);
  Placed p;
  p.rotation = item.rotation;
  p.texture = image->texture;
  p.picture = image->texture;
  p.textureWidth = image->width;
  p.textureHeight = image->height;
  p.dst = {corner.x, corner.y, w * scale, h * scale};
  // Text rendered for this scale is copied pixel for pixel.
  if (std::fabs(p.dst.w - image->width) < 0.01f) p.dst.w = static_cast<float>(image->width);
  if (std::fabs(p.dst.h - image->height) < 0.01f) p.dst.h = static_cast<float>(image->height);
  // The pivot is the item's position, which for left- or right-aligned text is not the middle of
  // the image.
  p.center = {(at.x - logical.x) * scale, (at.y - logical.y) * scale};
  p.flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  p.kind = item.rotation != 0 || p.flip != 0 ? Placed::Kind::CopyRotated : Placed::Kind::Copy;
  // The ink colour is already in the image through the request, so the tint is white and only the
  // alpha is applied here. A fade therefore does not change the request.
  p.colour = {255, 255, 255, Byte(item.color.a)};
  placed_.push_back(p);
  // The cursor after the last character of the last line.
  if (tm->caret)
    PlaceMark({left + w + 2.f, logical.y + h - request.lineHeight / scale * 0.9f, 3.f,
               request.lineHeight / scale * 0.8f},
              ink);
}

// Takes logical pixels and converts them itself. The mark is an upright fill with no texture; the
// item's rotation is not passed on to it.
void FrameRenderer::PlaceMark(const SDL_FRect& logical, SDL_Color colour) {
  const SDL_FPoint corner = ToOutput({logical.x, logical.y}, view_);
  Placed p;
  p.kind = Placed::Kind::Fill;
  p.dst = {corner.x, corner.y, logical.w * view_.scale, logical.h * view_.scale};
  p.colour = colour;
  p.opaque = colour.a == 255;
  placed_.push_back(p);
}

bool FrameRenderer::EnsureTexture(Placed& p) {
  // A sprite's picture can be known before its texture exists; the texture is then fetched at the
  // first draw that needs it. Text entries have no sprite name and always come with their image's
  // texture.
  if (!p.texture && p.sprite) p.texture = textures_.Get(p.sprite);
  return p.texture != nullptr;
}

void FrameRenderer::DrawPlain(Placed& p) {
  if (p.kind == Placed::Kind::Fill) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    SDL_RenderFillRectF(renderer_, &p.dst);
    return;
  }
  if (!EnsureTexture(p)) return;
  Modulate(p.texture, p.colour);
  if (p.kind == Placed::Kind::CopyRotated) {
    // SDL turns clockwise for positive angles and the engine counter-clockwise, hence the minus
    // sign.
    SDL_RenderCopyExF(renderer_, p.texture, nullptr, &p.dst, -p.rotation, &p.center,
                      static_cast<SDL_RendererFlip>(p.flip));
  } else {
    SDL_RenderCopyF(renderer_, p.texture, nullptr, &p.dst);
  }
}

bool FrameRenderer::Visible(const Placed& p) const {
  float x0 = p.dst.x;
  float y0 = p.dst.y;
  float x1 = p.dst.x + p.dst.w;
  float y1 = p.dst.y + p.dst.h;
  if (p.kind == Placed::Kind::CopyRotated && p.rotation != 0) {
    // The turned rectangle's bounds: its corners turned about the pivot.
    const float radians = p.rotation * kDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float px = p.dst.x + p.center.x;
    const float py = p.dst.y + p.center.y;
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (const SDL_FPoint corner :
         {SDL_FPoint{p.dst.x, p.dst.y}, SDL_FPoint{p.dst.x + p.dst.w, p.dst.y},
          SDL_FPoint{p.dst.x, p.dst.y + p.dst.h}, SDL_FPoint{p.dst.x + p.dst.w, p.dst.y + p.dst.h}}) {
      const float dx = corner.x - px;
      const float dy = corner.y - py;
      // A counter-clockwise turn with y pointing down: at 90 degrees a corner 10 pixels right of
      // the pivot moves to 10 pixels above it.
      const float x = px + dx * c + dy * s;
      const float y = py - dx * s + dy * c;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  constexpr float kMargin = 2.f;  // never cull what rounding might still put on screen
  return x1 > screen_.x - kMargin && y1 > screen_.y - kMargin && x0 < screen_.x + screen_.w + kMargin &&
         y0 < screen_.y + screen_.h + kMargin;
}

bool FrameRenderer::Covers(const Placed& p, const SDL_Rect& area) const {
  if (!p.opaque || p.kind == Placed::Kind::CopyRotated) return false;
  const bool floats = p.dst.x <= area.x && p.dst.y <= area.y && p.dst.x + p.dst.w >= area.x + area.w &&
                      p.dst.y + p.dst.h >= area.y + area.h;
  // Both tests are needed. For an area from 10 to 110, a picture at 9.6 with width 100.5 reaches
  // 110.1, but truncated it runs from 9 to 109 and leaves a column bare.
  return floats && Contains(Truncated(p.dst), area);
}

void FrameRenderer::DrawFast(Placed& p) {
  if (p.colour.a == 0 || !Visible(p)) return;
  const bool software = textures_.software();
  if (p.kind == Placed::Kind::Fill) {
    // An opaque fill needs no blending with what lies below it.
    SDL_SetRenderDrawBlendMode(renderer_, p.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    SDL_Rect on;
    const SDL_Rect r = Truncated(p.dst);
    if (!software) {
      SDL_RenderFillRectF(renderer_, &p.dst);
    } else if (SDL_IntersectRect(&r, &screen_, &on)) {
      SDL_RenderFillRect(renderer_, &on);
    }
    return;
  }
  if (!software) return DrawPlain(p);
  const SDL_Rect r = Truncated(p.dst);
  if (r.w <= 0 || r.h <= 0) return;
  CopyShape shape{r.w, r.h};
  if (p.kind == Placed::Kind::CopyRotated) {
    // The shape uses SDL's clockwise angle, as DrawPlain does.
    shape.angle = -p.rotation;
    shape.centerX = p.center.x;
    shape.centerY = p.center.y;
    shape.flip = p.flip;
  }
  // A picture drawn at its own size gains nothing from a prepared copy and goes straight to the
  // plain copy below.
  const bool asItIs = p.kind == Placed::Kind::Copy && r.w == p.textureWidth && r.h == p.textureHeight;
  // Asks the cache for the picture already drawn in this shape. Text has no sprite name, so it
  // never takes this path.
  if (const DrawnCopy drawn = !asItIs && p.sprite ? textures_.Drawn(p.sprite, shape) : DrawnCopy{};
      drawn.texture) {
    Modulate(drawn.texture, p.colour);
    // The prepared copy has its own size and may start away from the rectangle's corner, so its
    // offset is added.
    const SDL_Rect at{r.x + drawn.offsetX, r.y + drawn.offsetY, drawn.width, drawn.height};
    SDL_RenderCopy(renderer_, drawn.texture, nullptr, &at);
    return;
  }
  if (p.kind == Placed::Kind::CopyRotated) return DrawPlain(p);
  if (!EnsureTexture(p)) return;
  Modulate(p.texture, p.colour);
  const bool scaled = r.w != p.textureWidth || r.h != p.textureHeight;
  // On a 1000 by 500 screen the limit is 500000 pixels: a picture scaled to 2000 by 400 covers
  // 800000 and is clipped first.
  if (scaled && static_cast<long>(r.w) * r.h > static_cast<long>(screen_.w) * screen_.h) {
    // SDL would scale it through a temporary surface of the whole destination.
    CopyClipped(p.texture, p.textureWidth, p.textureHeight, r);
  } else {
    SDL_RenderCopy(renderer_, p.texture, nullptr, &r);
  }
}

namespace {

bool SameStart(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void FrameRenderer::Clear(SDL_Color background) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  // SDL clears the whole target whatever the clip is, so the bars get the background too.
  SDL_RenderClear(renderer_);
}

// Sprite pictures reloaded in place or let go: a picture kept by the layer may show other pixels now, or a
// new one live at its address. (A text's image is let go only after frames unused, so never while an
// item of the last frame or the layer shows it.)
std::uint64_t FrameRenderer::Releases() const {
  return textures_.releaseCount();
}

// Returns the index of the first entry the caller still has to draw. Say only the top one of four
// entries changes each frame: three are still, the layer is drawn with those three, and later
// frames copy it and draw one entry. If the third then changes, only two are still, fewer than the
// layer holds, so it is rebuilt with two. If all four come to rest, the fourth is added on top.
size_t FrameRenderer::UseStillLayer(const Start& start) {
  // Items drawn as they were in the last frame, from the bottom up.
  const auto same = [](const Placed& a, const Placed& b) {
    // The picture pointer stands for the image. The texture may be filled in only while drawing,
    // and the sprite name may be gone by the next frame, so neither is compared.
    return a.kind == b.kind && a.picture == b.picture && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
           a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.center.x == b.center.x && a.center.y == b.center.y &&
           a.flip == b.flip && a.rotation == b.rotation && a.colour.r == b.colour.r &&
           a.colour.g == b.colour.g && a.colour.b == b.colour.b && a.colour.a == b.colour.a;
  };
  const auto sameStart = [](const Start& a, const Start& b) {
    return SameStart(a.screen, b.screen) && SameStart(a.output, b.output) && a.clear == b.clear &&
           a.first == b.first && a.background.r == b.background.r && a.background.g == b.background.g &&
           a.background.b == b.background.b;
  };
  const size_t count = placed_.size() - start.first;
  size_t still = 0;
  if (sameStart(start, lastStart_)) {
    while (still < count && still < lastPlaced_.size() &&
           same(placed_[start.first + still], lastPlaced_[still])) {
      ++still;
    }
  }
  // Saved only after the comparison above, which needs the previous frame's values.
  lastStart_ = start;
  lastPlaced_.assign(placed_.begin() + static_cast<std::ptrdiff_t>(start.first), placed_.end());

  if (layer_.valid &&
      (!sameStart(start, layer_.start) || layer_.releases != Releases() || still < layer_.items)) {
    layer_.valid = false;
  }
  // Covers both a fresh start and growth. If drawing the layer fails, valid becomes false and the
  // frame is drawn directly.
  if (still > 0 && (!layer_.valid || still > layer_.items)) layer_.valid = DrawStillLayer(start, still);
  if (!layer_.valid) {
    if (start.clear) Clear(start.background);
    return start.first;
  }
  // The layer holds the bars too: copied over the whole output.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, layer_.texture, nullptr, nullptr);
  // Restores the clip for the entries drawn on top, so they stay out of the bars.
  SDL_RenderSetClipRect(renderer_, Contains(screen_, output_) ? nullptr : &screen_);
  return start.first + layer_.items;
}

bool FrameRenderer::DrawStillLayer(const Start& start, size_t items) {
  // A valid layer only gains the items that settled on top of it; otherwise it is drawn afresh.
  const bool grow = layer_.valid && items > layer_.items;
  // A new output size never meets a growing layer: the output is part of Start, so the caller has
  // already marked the layer invalid.
  if (!layer_.texture || layer_.w != output_.w || layer_.h != output_.h) {
    if (layer_.texture) SDL_DestroyTexture(layer_.texture);
    layer_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       output_.w, output_.h);
    if (!layer_.texture) return false;
    // The copy must replace what is on the output, not blend with it.
    SDL_SetTextureBlendMode(layer_.texture, SDL_BLENDMODE_NONE);
    layer_.w = output_.w;
    layer_.h = output_.h;
  }
  if (SDL_SetRenderTarget(renderer_, layer_.texture) != 0) return false;
  const bool bars = !Contains(screen_, output_);
  if (!grow) {
    // Whatever the first item leaves uncovered (the bars at least) is the background.
    SDL_RenderSetClipRect(renderer_, nullptr);
    Clear(start.background);
  }
  SDL_RenderSetClipRect(renderer_, bars ? &screen_ : nullptr);
  // With first 2, three items in the layer and five wanted, a growing layer draws only entries 5
  // and 6.
  for (size_t i = start.first + (grow ? layer_.items : 0); i < start.first + items; ++i) DrawFast(placed_[i]);
  // Drawing must go back to the output before the caller copies the layer, which cannot be its own
  // target.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, bars ? &screen_ : nullptr);
  layer_.items = items;
  layer_.start = start;
  layer_.releases = Releases();
  return true;
}

// Expects a destination with a positive width and height, as DrawFast checks, since both are
// divisors here.
void FrameRenderer::CopyClipped(SDL_Texture* texture, int w, int h, const SDL_Rect& dst) {
  SDL_Rect on;
  if (!SDL_IntersectRect(&dst, &screen_, &on)) return;
  // The source pixels behind the part on the screen, whole pixels, and exactly where they land.
  const double kx = static_cast<double>(w) / dst.w;
  const double ky = static_cast<double>(h) / dst.h;
  // Rounded outwards so that partly visible source pixels are included. A texture 100 wide drawn
  // at -500 with width 1000, on a screen 305 wide, has kx 0.1: source pixels 50 to 81 are used,
  // the end being 80.5 rounded up.
  const int sx0 = std::clamp(static_cast<int>(std::floor((on.x - dst.x) * kx)), 0, w);
  const int sy0 = std::clamp(static_cast<int>(std::floor((on.y - dst.y) * ky)), 0, h);
  const int sx1 = std::clamp(static_cast<int>(std::ceil((on.x + on.w - dst.x) * kx)), 0, w);
  const int sy1 = std::clamp(static_cast<int>(std::ceil((on.y + on.h - dst.y) * ky)), 0, h);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  // The destination is worked out again from the whole source pixels, which keeps the scale exact.
  // In the same example 50 lands at 0 and 81 at 310, slightly past the screen's edge at 305.
  const int dx0 = dst.x + static_cast<int>(std::lround(sx0 / kx));
  const int dy0 = dst.y + static_cast<int>(std::lround(sy0 / ky));
  const int dx1 = dst.x + static_cast<int>(std::lround(sx1 / kx));
  const int dy1 = dst.y + static_cast<int>(std::lround(sy1 / ky));
  const SDL_Rect part{dx0, dy0, dx1 - dx0, dy1 - dy0};
  SDL_RenderCopy(renderer_, texture, &src, &part);
}

}  // namespace engine::sdl
