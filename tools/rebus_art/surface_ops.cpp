/*
 * Makes, scales, crops, turns and composites SDL surfaces of 32-bit ARGB pixels, and draws
 * anti-aliased shapes into them. Scaling and cropping convert their input to this one format
 * first, so pixels can be read as Uint32 values and the input stays as it was. The half turn and
 * the two shape routines convert nothing: they write straight into the surface they get, which
 * must already have the canvas format. Whatever returns a SurfacePtr hands the caller a new
 * surface to own.
 */
#include "tools/rebus_art/surface_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rebus::art {

namespace {

// The shifts by 24, 16, 8 and 0 below pick alpha, red, green and blue by this layout, so they must
// change along with it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint32* Row(SDL_Surface* surface, int y) {
  // The pitch counts bytes and may include padding, so it is added before the cast to pixels.
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// Blends one colour with the given coverage (0..1) over the pixel.
void BlendPixel(Uint32& pixel, SDL_Color colour, float coverage) {
  float sa = colour.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  // Leaving here also keeps oa above zero for the division in mix.
  if (sa <= 0.0f) return;
  float da = ((pixel >> 24) & 0xFF) / 255.0f;
  float oa = sa + da * (1.0f - sa);
  // Source-over for colours not multiplied by alpha. Opaque white at coverage 0.5 over an empty
  // pixel gives oa = 0.5 and red 255 * 0.5 / 0.5 = 255: only the alpha drops, the colour does not
  // darken.
  auto mix = [&](float s, float d) { return (s * sa + d * da * (1.0f - sa)) / oa; };
  float r = mix(colour.r, (pixel >> 16) & 0xFF);
  float g = mix(colour.g, (pixel >> 8) & 0xFF);
  float b = mix(colour.b, pixel & 0xFF);
  auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  pixel = (byte(oa * 255.0f) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace

SurfacePtr NewCanvas(int width, int height) {
  // A size of zero or less becomes 1.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kFormat));
  if (surface) {
    SDL_FillRect(surface.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  }
  return surface;
}

SurfacePtr ToCanvasFormat(SDL_Surface* surface) {
  SurfacePtr copy(SDL_ConvertSurfaceFormat(surface, kFormat, 0));
  if (copy) SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
  return copy;
}

SurfacePtr StretchLinear(SDL_Surface* source, int width, int height) {
  SurfacePtr from = ToCanvasFormat(source);
  SurfacePtr to = NewCanvas(width, height);
  if (!from || !to) return nullptr;
  // SDL stretches linearly only between 32-bit surfaces of one format, hence the converted copy.
  if (SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) return nullptr;
  return to;
}

SurfacePtr ShrinkArea(SDL_Surface* source, int width, int height) {
  SurfacePtr from = ToCanvasFormat(source);
  SurfacePtr to = NewCanvas(width, height);
  if (!from || !to) return nullptr;
  // Each target pixel averages a block of whole source pixels. From 10 to 4 wide the step is 2.5,
  // and the blocks are columns 0-1, 2-4, 5-6 and 7-9.
  const double sx = static_cast<double>(from->w) / width;
  const double sy = static_cast<double>(from->h) / height;
  for (int y = 0; y < height; ++y) {
    int y0 = static_cast<int>(y * sy);
    // At least one row is read even when the step is below 1, so count is not zero.
    int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
    y1 = std::min(y1, from->h);
    for (int x = 0; x < width; ++x) {
      int x0 = static_cast<int>(x * sx);
      int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      x1 = std::min(x1, from->w);
      double a = 0, r = 0, g = 0, b = 0;
      for (int yy = y0; yy < y1; ++yy) {
        const Uint32* row = Row(from.get(), yy);
        for (int xx = x0; xx < x1; ++xx) {
          Uint32 p = row[xx];
          double pa = (p >> 24) & 0xFF;
          a += pa;
          r += pa * ((p >> 16) & 0xFF);
          g += pa * ((p >> 8) & 0xFF);
          b += pa * (p & 0xFF);
        }
      }
      int count = (y1 - y0) * (x1 - x0);
      Uint32 out = 0;
      // Alpha is averaged over all pixels, colour only by alpha weight: opaque red beside an empty
      // pixel gives alpha 128 and still red 255. A fully empty block stays 0, which avoids
      // dividing by zero.
      if (a > 0) {
        auto byte = [](double v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0, 255.0))); };
        out = (byte(a / count) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a);
      }
      Row(to.get(), y)[x] = out;
    }
  }
  return to;
}

void RotateHalfTurn(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  std::vector<Uint32> pixels;
  pixels.reserve(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y)
    pixels.insert(pixels.end(), Row(surface, y), Row(surface, y) + surface->w);
  // Reversing the row-by-row list sends pixel (x, y) to (w-1-x, h-1-y). The list leaves out the
  // row padding, which must not be mixed in.
  std::reverse(pixels.begin(), pixels.end());
  for (int y = 0; y < surface->h; ++y)
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * surface->w, surface->w, Row(surface, y));
  SDL_UnlockSurface(surface);
}

void DrawOver(SDL_Surface* source, SDL_Surface* target, int x, int y) {
  // The blend mode stays set on the source after the call.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, source->w, source->h};
  SDL_BlitSurface(source, nullptr, target, &at);
}

void DrawThickLine(SDL_Surface* target, float x0, float y0, float x1, float y1, float width,
                   SDL_Color colour) {
  const float half = width / 2.0f;
  // The box around the line, widened by one pixel for the soft edge and clipped to the surface.
  int minX = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - half - 1)));
  int maxX = std::min(target->w - 1, static_cast<int>(std::ceil(std::max(x0, x1) + half + 1)));
  int minY = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - half - 1)));
  int maxY = std::min(target->h - 1, static_cast<int>(std::ceil(std::max(y0, y1) + half + 1)));
  const float dx = x1 - x0, dy = y1 - y0;
  // Keeps a line of zero length from dividing by zero; it comes out as a round dot.
  const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
  SDL_LockSurface(target);
  for (int y = minY; y <= maxY; ++y) {
    Uint32* row = Row(target, y);
    for (int x = minX; x <= maxX; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Position along the line of the point nearest to the pixel centre; clamping it to the ends
      // makes them round.
      float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f);
      float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
      float distance = std::sqrt(ex * ex + ey * ey);
      // With width 3, half is 1.5: a distance of 1 gives full coverage, 1.5 gives 0.5 and 2 gives
      // none.
      BlendPixel(row[x], colour, half + 0.5f - distance);
    }
  }
  SDL_UnlockSurface(target);
}

void FillRoundedRect(SDL_Surface* target, SDL_Rect rect, float radius, SDL_Color colour) {
  SDL_LockSurface(target);
  for (int y = std::max(0, rect.y); y < std::min(target->h, rect.y + rect.h); ++y) {
    Uint32* row = Row(target, y);
    for (int x = std::max(0, rect.x); x < std::min(target->w, rect.x + rect.w); ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // The nearest point of the rectangle inset by the radius; only near corners do both
      // coordinates differ. The radius may be at most half the shorter side, as std::clamp needs
      // ordered bounds.
      float cx = std::clamp(px, rect.x + radius, rect.x + rect.w - radius);
      float cy = std::clamp(py, rect.y + radius, rect.y + rect.h - radius);
      float distance = std::hypot(px - cx, py - cy);
      BlendPixel(row[x], colour, radius + 0.5f - distance);
    }
  }
  SDL_UnlockSurface(target);
}

}  // namespace rebus::art

namespace rebus::art {

SurfacePtr CropToInk(SDL_Surface* surface) {
  SurfacePtr from = ToCanvasFormat(surface);
  if (!from) return nullptr;
  // Starting values that the first visible pixel replaces; maxX stays -1 when there is none.
  int minX = from->w, minY = from->h, maxX = -1, maxY = -1;
  for (int y = 0; y < from->h; ++y) {
    const Uint32* row = Row(from.get(), y);
    for (int x = 0; x < from->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return NewCanvas(1, 1);
  SurfacePtr out = NewCanvas(maxX - minX + 1, maxY - minY + 1);
  SDL_Rect area{minX, minY, out->w, out->h};
  // Copies the pixels with their alpha unchanged; blending onto the empty canvas would darken
  // half-transparent edges.
  SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(from.get(), &area, out.get(), nullptr);
  return out;
}

}  // namespace rebus::art
