/*
 * Assembles a text field from a rounded panel, a touch area, a text label and a placeholder, then
 * ties them together through one TextInput. The caller gets the panel and the input back and
 * places or reads the field through them.
 */
#include "authoring/authoring_scene_parts.h"

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/text_input.h"

namespace PictavoNewMode {

FieldParts MakeField(engine::GameObject* parent, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                     const std::string& placeholder, int characterLimit, rebus::ui::Layer layer) {
  namespace ui = rebus::ui;
  FieldParts parts;
  parts.panel = ui::MakePanel(
      parent,
      {.name = name, .at = at, .size = size, .paint = ui::Role::Surface, .radius = 0.2f, .layer = layer});
  engine::GameObject* box = ui::MakeGroup(parts.panel, "Input", {0.f, 0.f, -0.01f});
  // The collider sits on the same object as the TextInput and covers the whole panel, so a touch
  // anywhere on the field lands on the input.
  box->AddComponent<engine::BoxCollider>(engine::Vec3(size.x, size.y, 0.2f));
  // One step above the panel, so a field takes up two orders; neighbours in the same band must
  // allow for both.
  const ui::Layer text{layer.band, layer.offset + 1};
  // Half the height caps the font in low fields: a height of 0.75 allows at most 0.375.
  const float fontSize = std::min(ui::SizeOf(ui::Font::Button), size.y * 0.5f);
  const ui::Label shown = ui::MakeLabel(box, {.name = "Text", .size = fontSize, .layer = text});
  const ui::Label hint = ui::MakeLabel(box, {.name = "Placeholder",
                                             .text = placeholder,
                                             .size = fontSize * 0.85f,
                                             .paint = ui::Role::Locked,
                                             .layer = text});
  parts.input = box->AddComponent<engine::TextInput>();
  parts.input->label = shown.text;
  parts.input->placeholder = hint.object;
  parts.input->characterLimit = characterLimit;
  return parts;
}

}  // namespace PictavoNewMode
