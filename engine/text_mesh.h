#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Horizontal alignment of text around its object's position.
enum class TextAlignment { Left, Center, Right };

// Draws UTF-8 text. The font size is the line height in world units (before the object's scale).
class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text_) : text(std::move(text_)) {}

  std::string text;
  std::string font;  // asset key of a font; empty: the game's default font
  float fontSize = 0.3f;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  float wrapWidth = 0.f;  // world units; 0: no wrapping (only line breaks in the text)
  int sortingOrder = 0;
  bool caret = false;     // a text cursor is drawn after the last character (a focused input's blink)
  bool selected = false;  // the text is drawn highlighted (selected for replacing)
};

}  // namespace engine
