#include "apps/sdl_backend/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace engine::sdl {
namespace {

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Copies a texture; the plain copy when nothing turns or flips (much cheaper on the software renderer).
void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, float rotation, SDL_FPoint center,
          int flip) {
  if (rotation == 0 && flip == 0) {
    SDL_RenderCopyF(r, t, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(r, t, nullptr, &dst, -rotation, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

// World point to logical screen pixel.
SDL_FPoint ToScreen(Vec3 world, float ppu, const RenderList& list) {
  return {(world.x - list.cameraPosition.x) * ppu + list.screenSize.x / 2,
          list.screenSize.y / 2 - (world.y - list.cameraPosition.y) * ppu};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts)
    : renderer_(renderer), textures_(renderer, assets), text_(renderer, assets, std::move(fonts)) {}

void FrameRenderer::DrawFrame(Engine& engine) {
  textures_.DropRemoved();
  RenderList list = engine.BuildRenderList();
  bool resolved = false;
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawItem::Kind::Sprite && item.sprite && item.size.x == 0 && item.size.y == 0) {
      resolved |= textures_.ResolveSize(item.sprite->sprite);
    }
  }
  if (resolved) list = engine.BuildRenderList();
  Render(list);
}

void FrameRenderer::Render(const RenderList& list) {
  const Color& bg = list.background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderClear(renderer_);
  const float ppu = list.orthographicSize > 0 ? list.screenSize.y / (2 * list.orthographicSize) : 100.f;
  for (const DrawItem& item : list.items) {
    if (item.color.a <= 0) continue;
    if (item.kind == DrawItem::Kind::Sprite) {
      DrawSprite(item, ppu, list);
    } else {
      DrawText(item, ppu, list);
    }
  }
  text_.EndFrame();
}

void FrameRenderer::DrawSprite(const DrawItem& item, float ppu, const RenderList& list) {
  if (!item.sprite || item.size.x == 0 || item.size.y == 0) return;
  SDL_Texture* texture = textures_.Get(item.sprite->sprite);
  if (!texture) return;
  const SDL_FPoint pivot = ToScreen(item.position, ppu, list);
  const Vec2 lo = item.Min();
  const Vec2 hi = item.Max();
  const SDL_FPoint a = ToScreen({std::min(lo.x, hi.x), std::max(lo.y, hi.y), 0}, ppu, list);  // top left
  const SDL_FRect dst{a.x, a.y, std::fabs(item.size.x) * ppu, std::fabs(item.size.y) * ppu};
  const bool flipX = (item.size.x < 0) != item.sprite->flipX;
  const bool flipY = (item.size.y < 0) != item.sprite->flipY;
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
  SDL_SetTextureColorMod(texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
  SDL_SetTextureAlphaMod(texture, Byte(item.color.a));
  Copy(renderer_, texture, dst, item.rotation, center, flip);
}

void FrameRenderer::DrawText(const DrawItem& item, float ppu, const RenderList& list) {
  const TextMesh* tm = item.text;
  if (!tm || item.size.x == 0 || item.size.y == 0) return;
  const float sx = std::fabs(item.size.x);
  const float sy = std::fabs(item.size.y);
  TextRequest request;
  request.text = tm->text;
  request.font = tm->font;
  request.lineHeight = static_cast<int>(std::lround(tm->fontSize * sy * ppu * pixelScale_));
  request.wrapWidth = tm->wrapWidth > 0
                          ? std::max(1, static_cast<int>(std::lround(tm->wrapWidth * sy * ppu * pixelScale_)))
                          : 0;
  request.alignment = tm->alignment;
  request.r = Byte(item.color.r);
  request.g = Byte(item.color.g);
  request.b = Byte(item.color.b);
  if (request.lineHeight < 1) return;
  const TextImage* image = text_.Get(request);
  if (!image) return;
  const SDL_FPoint p = ToScreen(item.position, ppu, list);
  const float w = image->width / pixelScale_ * (sx / sy);
  const float h = image->height / pixelScale_;
  const float halfBox = tm->wrapWidth > 0 ? tm->wrapWidth * sx * ppu / 2 : 0.f;
  float left = p.x - w / 2;
  if (tm->alignment == TextAlignment::Left) left = p.x - halfBox;
  if (tm->alignment == TextAlignment::Right) left = p.x + halfBox - w;
  const SDL_FRect dst{left, p.y - h / 2, w, h};
  const SDL_FPoint center{p.x - dst.x, p.y - dst.y};
  const int flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(image->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(image->texture, Byte(item.color.a));
  Copy(renderer_, image->texture, dst, item.rotation, center, flip);
}

}  // namespace engine::sdl
