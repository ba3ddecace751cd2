#pragma once

#include <memory>

#include <SDL.h>

namespace rebus::art {

// Frees an SDL surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent 32-bit ARGB surface.
SurfacePtr NewCanvas(int width, int height);
// A copy of the surface in the canvas format.
SurfacePtr ToCanvasFormat(SDL_Surface* surface);
// Enlarges (or shrinks slightly) with bilinear filtering.
SurfacePtr StretchLinear(SDL_Surface* source, int width, int height);
// Shrinks by averaging every source pixel a target pixel covers; alpha-weighted, so edges stay clean.
SurfacePtr ShrinkArea(SDL_Surface* source, int width, int height);
// Turns the picture upside down (a half turn) in place.
void RotateHalfTurn(SDL_Surface* surface);
// Draws the source over the target with alpha blending.
void DrawOver(SDL_Surface* source, SDL_Surface* target, int x, int y);
// Draws an anti-aliased line with round ends.
void DrawThickLine(SDL_Surface* target, float x0, float y0, float x1, float y1, float width,
                   SDL_Color colour);
// Fills a rectangle with rounded corners (anti-aliased edges).
void FillRoundedRect(SDL_Surface* target, SDL_Rect rect, float radius, SDL_Color colour);

}  // namespace rebus::art

namespace rebus::art {

// The part of the surface that has any visible pixel (alpha above 0); a 1×1 canvas when there is none.
SurfacePtr CropToInk(SDL_Surface* surface);

}  // namespace rebus::art
