#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/text_mesh.h"

namespace engine {

class SpriteRenderer;

// One thing to draw.
struct DrawItem {
  enum class Kind { Sprite, Text };
  Kind kind = Kind::Sprite;
  const SpriteRenderer* sprite = nullptr;  // for sprites
  const TextMesh* text = nullptr;          // for texts
  Vec3 position;  // world position of the object (the sprite's pivot, the text's anchor)
  Vec2 size;      // sprites: world size with scale; texts: world scale x, y
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0;  // degrees about z, counter-clockwise
  Color color;
  int sortingOrder = 0;
  int sequence = 0;  // tree order
  // The axis-aligned world rectangle of a sprite: bottom left and top right.
  Vec2 Min() const { return {position.x - pivot.x * size.x, position.y - pivot.y * size.y}; }
  Vec2 Max() const { return {position.x + (1 - pivot.x) * size.x, position.y + (1 - pivot.y) * size.y}; }
};

// The frame's draw list in drawing order (sorting order up, then far to near, then tree order), with the
// view.
struct RenderList {
  std::vector<DrawItem> items;
  Color background = Color::Black();
  Vec2 cameraPosition;  // world x, y at the screen centre
  float orthographicSize = 6.4f;
  Vec2 screenSize{720, 1280};
};

// Draws render lists (the SDL backend implements it).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame.
  virtual void Render(const RenderList& list) = 0;
};

}  // namespace engine
