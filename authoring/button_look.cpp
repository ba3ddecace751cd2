/*
 * Fills in a button's picture and text, whichever way its template is built: a named child is
 * tried first, then a fallback on the object or among its children.
 */
#include "authoring/button_look.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace PictavoNewMode {

engine::SpriteRenderer* PictureRenderer(engine::GameObject& object) {
  if (engine::GameObject* child = object.Find("Picture"))
    if (auto* renderer = child->GetComponent<engine::SpriteRenderer>()) return renderer;
  return object.GetComponent<engine::SpriteRenderer>();
}

void SetPictureIfNone(engine::GameObject& object, const Picture& picture) {
  engine::SpriteRenderer* renderer = PictureRenderer(object);
  // A sprite already set is left alone, so these calls never replace a picture, and a missing
  // picture changes nothing.
  if (!renderer || !picture || !renderer->sprite.empty()) return;
  renderer->sprite = picture->sprite();
  // Scale and pivot are set along with the sprite, so the template's own values do not affect the
  // picture.
  renderer->pixelsPerUnit = kPicturePixelsPerUnit;
  renderer->pivot = {0.5f, 0.5f};
}

void SetSpriteIfNone(engine::GameObject& object, const std::string& sprite) {
  engine::SpriteRenderer* renderer = PictureRenderer(object);
  if (renderer && renderer->sprite.empty()) renderer->sprite = sprite;
}

void SetLabel(engine::GameObject& object, const std::string& text) {
  engine::TextMesh* label = nullptr;
  if (engine::GameObject* child = object.Find("Label")) label = child->GetComponent<engine::TextMesh>();
  if (!label) label = object.GetComponentInChildren<engine::TextMesh>(true);
  if (label) label->text = text;
}

}  // namespace PictavoNewMode
