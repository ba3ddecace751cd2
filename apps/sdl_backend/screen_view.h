#pragma once

#include "engine/math.h"

namespace engine::sdl {

// Where the logical screen lands on an output (a window's pixels): output pixels per logical pixel and the
// logical screen's top-left corner in output pixels.
struct ScreenView {
  float scale = 1.f;
  float x = 0.f;
  float y = 0.f;

  // A logical point in output pixels.
  Vec2 ToOutput(Vec2 logical) const { return {x + logical.x * scale, y + logical.y * scale}; }
  // An output point in logical pixels.
  Vec2 ToLogical(Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
};

// The largest view of a logical screen that fits the output, centred, with bars on the other axis.
ScreenView FitView(int outputWidth, int outputHeight, Vec2 logical);

}  // namespace engine::sdl
