/*
 * Fits a logical screen into an output at one scale for both axes.
 */
#include "apps/sdl_backend/screen_view.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

ScreenView FitView(int outputWidth, int outputHeight, Vec2 logical) {
  if (outputWidth <= 0 || outputHeight <= 0 || logical.x <= 0 || logical.y <= 0) return {};
  ScreenView view;
  view.scale = std::min(outputWidth / logical.x, outputHeight / logical.y);
  // For 720 x 1280 in 1000 x 1280 the scale is 1 and x is 140.
  view.x = std::floor((outputWidth - logical.x * view.scale) / 2);
  view.y = std::floor((outputHeight - logical.y * view.scale) / 2);
  return view;
}

}  // namespace engine::sdl
