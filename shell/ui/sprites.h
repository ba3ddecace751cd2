#pragma once

// Pictures the kit makes in memory: white rounded rectangles and discs (with a soft edge, raised ones with
// a slight shade at the bottom) and a small square, registered once per size in the engine's assets
// under keys that start with "ui/". A renderer's colour tints them.

#include <string>

#include "engine/math.h"

namespace rebus::ui {

// The asset key of a white rounded rectangle of that size and corner radius (made on first use).
std::string RoundedSprite(engine::Vec2 size, float radius, bool raised = false);
// The asset key of a white disc of that diameter.
std::string DiscSprite(float diameter);
// The asset key of a small white square (stretched by a renderer's size for flat areas).
std::string SolidSprite();
// The asset key of a small white strip whose alpha runs from clear at the top to full at the bottom (a
// soft edge where a list meets the screen's edge; flip it for a top edge).
std::string FadeSprite();
// Registers `key` as a copy of the sprite `baseKey` with its pixels multiplied by `colour` (pictures that
// keep their colour under a white tint, such as icons swapped by name). Returns `key`; an unknown base
// registers nothing.
std::string RegisterTintedSprite(const std::string& key, const std::string& baseKey, engine::Color colour);

}  // namespace rebus::ui
