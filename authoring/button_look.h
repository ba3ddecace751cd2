#pragma once

#include <string>

#include "authoring/picture.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace PictavoNewMode {

// The sprite that shows a button's or tile's picture: the one on its child "Picture" when it has one,
// else its own; nullptr when it has neither.
engine::SpriteRenderer* PictureRenderer(engine::GameObject& object);
// Gives the object a picture when its picture sprite shows none yet (50 pixels a unit).
void SetPictureIfNone(engine::GameObject& object, const Picture& picture);
// Gives the object a named sprite when its picture sprite shows none yet.
void SetSpriteIfNone(engine::GameObject& object, const std::string& sprite);
// Writes the text of the object's label: the text on its child "Label", else the first text below it.
void SetLabel(engine::GameObject& object, const std::string& text);

}  // namespace PictavoNewMode
