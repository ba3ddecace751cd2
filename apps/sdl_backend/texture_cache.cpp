/*
 * Keeps a texture per sprite asset and, on a software renderer, ready-made scaled and turned
 * copies of it. Find, Get and Drawn go through Current, which loads a sprite on its first request
 * and, once the asset version has moved on, compares the entry with its asset to decide on a
 * reload. A software renderer keeps the ARGB pixels to make copies from; otherwise they are
 * dropped after the upload. EndFrame must run once a frame, as the life of copies is counted in
 * its frames.
 */
#include "apps/sdl_backend/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

// A hash of up to 512 spots of the pixels: tells a re-registered buffer that reuses the old address apart
// from the old one without reading all of it.
std::uint64_t SampleHash(const std::vector<std::uint8_t>& rgba) {
  std::uint64_t h = 1469598103934665603ull ^ rgba.size();
  if (rgba.empty()) return h;
  // Adding 1 keeps the step above zero and the samples within 512: 4096 bytes give step 9 and 456
  // samples.
  const size_t step = rgba.size() / 512 + 1;
  for (size_t i = 0; i < rgba.size(); i += step) h = (h ^ rgba[i]) * 1099511628211ull;
  return h;
}

// Whether textures made now scale smoothly (SDL reads the hint when a texture is made).
bool LinearScaling() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  return hint != nullptr && (SDL_strcmp(hint, "1") == 0 || SDL_strcasecmp(hint, "linear") == 0 ||
                             SDL_strcmp(hint, "2") == 0 || SDL_strcasecmp(hint, "best") == 0);
}

// Opacity and single colour of ARGB8888 pixels.
void Inspect(SDL_Surface* s, SpriteTexture& picture) {
  picture.opaque = true;
  picture.solid.reset();
  if (s->w <= 0 || s->h <= 0) return;
  const Uint32 colour = *static_cast<const Uint32*>(s->pixels);
  bool same = true;
  for (int y = 0; y < s->h && (same || picture.opaque); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      same = same && row[x] == colour;
      picture.opaque = picture.opaque && (row[x] >> 24) == 0xFF;
    }
  }
  // Filled rectangles blend like copies of opaque pixels only.
  if (same && picture.opaque) picture.solid = colour;
}

// The pixels in ARGB8888. RGBA bytes (what decoded PNG files and pixels made in memory are) are swapped
// here directly, several times faster than SDL's general conversion.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_RGBA32)
    return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!argb) return nullptr;
  for (int y = 0; y < s->h; ++y) {
    const auto* from = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    auto* to =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < s->w; ++x, from += 4) {
      // SDL_PIXELFORMAT_RGBA32 names a byte order, so red comes first on any machine: bytes 10 20
      // 30 FF (hex) become 0xFF102030.
      to[x] = static_cast<Uint32>(from[3]) << 24 | static_cast<Uint32>(from[0]) << 16 |
              static_cast<Uint32>(from[1]) << 8 | from[2];
    }
  }
  return argb;
}

SDL_Texture* TextureFrom(SDL_Renderer* renderer, SDL_Surface* argb) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets) : renderer_(renderer), assets_(assets) {
  SDL_RendererInfo info{};
  // A null renderer or a failed query counts as not software, so Load drops the pixels and Drawn
  // makes no copies.
  software_ =
      renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
  Clear();
}

// Frees what an entry holds but leaves the path and the other compared fields for Load to
// overwrite. Only an entry that had a picture counts as a release, so the first load of a sprite
// adds nothing.
void TextureCache::Release(Entry& e) {
  if (e.picture.width > 0) ++releases_;
  if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  if (e.source) SDL_FreeSurface(e.source);
  for (KeptCopy& c : e.copies) {
    if (c.copy.texture) SDL_DestroyTexture(c.copy.texture);
  }
  e.picture = {};
  e.source = nullptr;
  e.copies.clear();
}

void TextureCache::Clear() {
  for (auto& [name, e] : entries_) Release(e);
  entries_.clear();
}

size_t TextureCache::copyCount() const {
  size_t n = 0;
  for (const auto& [name, e] : entries_) {
    n += e.copies.size();
  }
  return n;
}

void TextureCache::DropRemoved() {
  // Relies on the asset version changing with every removal; while it stands still, the walk over
  // the entries is skipped.
  if (sweptVersion_ == assets_.version()) return;
  sweptVersion_ = assets_.version();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (assets_.FindSprite(it->first)) {
      ++it;
      continue;
    }
    Release(it->second);
    it = entries_.erase(it);
  }
}

void TextureCache::EndFrame() {
  for (auto& [name, e] : entries_) {
    // Runs before the counter moves on, so a turn noted in frame 7 is still there for Drawn in
    // frame 8, and goes at the end of 8 if not asked for again.
    std::erase_if(e.turnsSeen, [this](const SeenTurn& t) { return t.frame < frame_; });
    // A copy last used in frame 10 goes at the end of frame 11 if that was its only frame, else at
    // the end of frame 101.
    std::erase_if(e.copies, [this](const KeptCopy& c) {
      // Used in one frame only: gone after the next; used again: after kKeepFrames unused.
      const bool stale = c.frames < 2 ? c.lastUsed < frame_ : c.lastUsed + kKeepFrames < frame_;
      if (stale) SDL_DestroyTexture(c.copy.texture);
      return stale;
    });
  }
  ++frame_;
}

bool TextureCache::MakeTexture(Entry& e) {
  if (e.picture.texture) return true;
  if (!e.source) return false;
  e.picture.texture = TextureFrom(renderer_, e.source);
  // A smooth asset keeps the scale mode SDL took from its quality hint.
  if (e.picture.texture && !e.smooth) SDL_SetTextureScaleMode(e.picture.texture, SDL_ScaleModeNearest);
  if (!e.picture.texture) {
    platform::Logf("sprite {}: cannot make a texture: {}", e.path.empty() ? "pixels" : e.path,
                   SDL_GetError());
  }
  return e.picture.texture != nullptr;
}

// Fills an entry from its asset, dropping what it held. The fields Current compares are set before
// the pixels are read, so a broken file or buffer counts as unchanged and is not retried or logged
// again until the asset differs.
bool TextureCache::Load(const std::string& name, Entry& e) {
  Release(e);
  const SpriteAsset* asset = assets_.FindSprite(name);
  if (!asset) return false;
  e.path = asset->path;
  e.smooth = asset->smooth;
  e.pixels = asset->rgba.data();
  e.bytes = asset->rgba.size();
  e.sample = SampleHash(asset->rgba);
  e.assetWidth = asset->width;
  e.assetHeight = asset->height;
  SDL_Surface* raw = nullptr;
  if (!asset->rgba.empty()) {
    const size_t need = static_cast<size_t>(asset->width) * static_cast<size_t>(asset->height) * 4;
    // The sign tests come first, as need means nothing for a negative size. A 64 x 32 sprite needs
    // 64 * 32 * 4 = 8192 bytes.
    if (asset->width <= 0 || asset->height <= 0 || asset->rgba.size() < need) {
      platform::Logf("sprite {}: {} bytes do not hold {} x {} pixels", name, asset->rgba.size(), asset->width,
                     asset->height);
      return false;
    }
    // This surface only borrows the asset's bytes; ToArgb makes the copy that the entry owns.
    raw = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(asset->rgba.data()), asset->width,
                                             asset->height, 32, asset->width * 4, SDL_PIXELFORMAT_RGBA32);
  } else if (!asset->path.empty()) {
    raw = IMG_Load(asset->path.c_str());
  }
  if (raw) {
    e.source = ToArgb(raw);
    SDL_FreeSurface(raw);
  }
  if (!e.source) {
    platform::Logf("sprite {}: cannot load {}: {}", name, asset->path.empty() ? "pixels" : asset->path,
                   SDL_GetError());
    return false;
  }
  Inspect(e.source, e.picture);
  e.picture.width = e.source->w;
  e.picture.height = e.source->h;
  if (software_) return true;  // the texture is made on first use; scaled copies need the pixels
  // A failed upload leaves the entry with a size but neither texture nor pixels, which Find checks
  // for.
  const bool made = MakeTexture(e);
  SDL_FreeSurface(e.source);
  e.source = nullptr;
  return made;
}

// Returns the entry brought up to date, or nullptr for an unknown name. An entry that failed to
// load is returned too, so callers must check its picture.
TextureCache::Entry* TextureCache::Current(std::string_view sprite) {
  auto it = entries_.find(sprite);
  if (it == entries_.end()) {
    if (!assets_.FindSprite(sprite)) return nullptr;  // unknown names are not kept
    it = entries_.emplace(std::string(sprite), Entry{}).first;
    it->second.checkedVersion = assets_.version();
    Load(it->first, it->second);
    return &it->second;
  }
  Entry& e = it->second;
  if (e.checkedVersion != assets_.version()) {
    // Something was registered since: reload only when this asset itself changed.
    e.checkedVersion = assets_.version();
    const SpriteAsset* a = assets_.FindSprite(sprite);
    // Sizes count only for pixels in memory: a file's size comes from the file, and ResolveSize
    // may write it into the asset. With the asset gone, only an already empty entry counts as
    // unchanged.
    const bool same = a ? (a->path == e.path && a->rgba.data() == e.pixels && a->rgba.size() == e.bytes &&
                           SampleHash(a->rgba) == e.sample &&
                           (a->rgba.empty() || (a->width == e.assetWidth && a->height == e.assetHeight)))
                        : (e.picture.width == 0 && e.path.empty() && e.bytes == 0);
    if (!same) Load(it->first, e);
  }
  return &e;
}

const SpriteTexture* TextureCache::Find(std::string_view sprite) {
  Entry* e = Current(sprite);
  if (!e || e->picture.width == 0 || (!e->source && !e->picture.texture)) return nullptr;
  return &e->picture;
}

SDL_Texture* TextureCache::Get(std::string_view sprite) {
  Entry* e = Current(sprite);
  return e && MakeTexture(*e) ? e->picture.texture : nullptr;
}

DrawnCopy TextureCache::Drawn(std::string_view sprite, const CopyShape& shape) {
  // An empty result leaves the drawing to the caller. 2048 x 2048 is exactly kMaxCopyPixels and
  // still passes.
  if (!software_ || shape.w <= 0 || shape.h <= 0 || static_cast<long>(shape.w) * shape.h > kMaxCopyPixels)
    return {};
  Entry* e = Current(sprite);
  if (!e || !e->source) return {};
  auto it =
      std::find_if(e->copies.begin(), e->copies.end(), [&](const KeptCopy& c) { return c.shape == shape; });
  if (it == e->copies.end()) {
    // A turn is copied from its second frame running: a picture that turns on every frame (a spinning
    // wheel) is drawn by SDL as it is, which costs far less than a copy made and dropped each frame.
    if (shape.angle != 0 || shape.flip != 0) {
      auto seen = std::find_if(e->turnsSeen.begin(), e->turnsSeen.end(),
                               [&](const SeenTurn& t) { return t.shape == shape; });
      if (seen == e->turnsSeen.end()) {
        e->turnsSeen.push_back({shape, frame_});
        return {};
      }
      // Noted earlier in this same frame, so not yet a second one. Past this line the note is from
      // the frame before, as EndFrame drops older ones.
      if (seen->frame == frame_) return {};
      e->turnsSeen.erase(seen);
    }
    const DrawnCopy made = Make(*e, shape);
    if (!made.texture) return {};
    it = e->copies.insert(e->copies.end(), {shape, made, frame_, 0});
  }
  // Counts frames, not calls: three uses in frame 5 and one in frame 6 make 2. A new copy starts
  // at 0 with lastUsed already at this frame, hence the second test.
  if (it->lastUsed != frame_ || it->frames == 0) ++it->frames;
  it->lastUsed = frame_;
  return it->copy;
}

DrawnCopy TextureCache::Make(Entry& e, const CopyShape& shape) {
  DrawnCopy made;
  if (shape.angle == 0 && shape.flip == 0) {
    // Scaled as SDL scales a copy: the whole picture stretched to the size, tint and blending applied after.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, shape.w, shape.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return made;
    // Linear only if both the hint and the asset ask for it, matching the scale mode MakeTexture
    // gives the texture.
    const int scaled = LinearScaling() && e.smooth ? SDL_SoftStretchLinear(e.source, nullptr, s, nullptr)
                                                   : SDL_SoftStretch(e.source, nullptr, s, nullptr);
    if (scaled == 0) made.texture = TextureFrom(renderer_, s);
    SDL_FreeSurface(s);
    made.width = shape.w;
    made.height = shape.h;
    return made;
  }
  // Turned: SDL draws the untinted picture, unblended, into a clear texture around the turned rectangle;
  // copying that with the tint and blending gives what SDL draws with them.
  if (!MakeTexture(e)) return made;
  const double radians = shape.angle * 3.14159265358979 / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Turns the four corners about the centre to find the bounds. These start at 0, 0, so the
  // unturned rectangle's top left is inside them too.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0 * shape.w, 0.0},
                             std::pair{0.0, 1.0 * shape.h}, std::pair{1.0 * shape.w, 1.0 * shape.h}}) {
    const double dx = x - shape.centerX;
    const double dy = y - shape.centerY;
    const double tx = shape.centerX + dx * c - dy * s;
    const double ty = shape.centerY + dx * s + dy * c;
    x0 = std::min(x0, tx);
    y0 = std::min(y0, ty);
    x1 = std::max(x1, tx);
    y1 = std::max(y1, ty);
  }
  constexpr int kMargin = 3;  // SDL's turned picture may reach a pixel past the exact corners
  // left and top are where the rectangle's top left lies in the texture. A 100 x 20 flip without a
  // turn gives 3 and 3 and a texture of 106 x 26, placed 3 pixels up and left of the rectangle.
  const int left = static_cast<int>(std::ceil(-x0)) + kMargin;
  const int top = static_cast<int>(std::ceil(-y0)) + kMargin;
  const int w = static_cast<int>(std::ceil(x1)) + left + kMargin;
  const int h = static_cast<int>(std::ceil(y1)) + top + kMargin;
  // Checked again because turning needs more room: 2000 x 2000 passes in Drawn, but at 45 degrees
  // about its middle it takes about 2836 x 2836.
  if (static_cast<long>(w) * h > kMaxCopyPixels) return made;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return made;
  // The caller's target and clip are saved here and put back below, the target first because a
  // clip applies to the target in use. The draw colour and draw blend mode stay changed.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    SDL_DestroyTexture(target);
    return made;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_Texture* source = e.picture.texture;
  // This texture is also the one Get hands out, so a tint may have been left on it. Blending is
  // off to store the alpha as it is, and goes back on after the copy.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(shape.w),
                      static_cast<float>(shape.h)};
  const SDL_FPoint center{shape.centerX, shape.centerY};
  SDL_RenderCopyExF(renderer_, source, nullptr, &dst, shape.angle, &center,
                    static_cast<SDL_RendererFlip>(shape.flip));
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  made.texture = target;
  made.offsetX = -left;
  made.offsetY = -top;
  made.width = w;
  made.height = h;
  return made;
}

// Handles only a file-backed asset with a missing size; otherwise it loads nothing and returns
// false, even when the size is already known.
bool TextureCache::ResolveSize(std::string_view sprite) {
  const SpriteAsset* asset = assets_.FindSprite(sprite);
  if (!asset || asset->path.empty() || !asset->rgba.empty() || (asset->width > 0 && asset->height > 0)) {
    return false;
  }
  Entry* e = Current(sprite);
  if (!e || e->picture.width <= 0 || e->picture.height <= 0) return false;
  const int w = e->picture.width;
  const int h = e->picture.height;
  // FindSprite gives read-only access, so the size goes in by registering a changed copy under the
  // same name.
  SpriteAsset sized = *asset;
  sized.width = w;
  sized.height = h;
  assets_.RegisterSprite(std::string(sprite), std::move(sized));
  // The new registration keeps the same file: mark the entry current so it is not reloaded.
  if (auto it = entries_.find(sprite); it != entries_.end()) {
    it->second.checkedVersion = assets_.version();
    it->second.assetWidth = w;
    it->second.assetHeight = h;
  }
  return true;
}

}  // namespace engine::sdl
