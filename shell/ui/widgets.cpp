/*
 * Builds the basic interface pieces as game objects. Each maker creates its object through
 * MakeGroup, adds a sprite or a text to it and returns a handle of plain pointers to the parts.
 * Larger pieces are put together from the simpler makers: a button is a sprite, a collider and a
 * child label, and a coin counter is a panel with two children. Paints and layers are turned into
 * a colour and a sorting order once, while the piece is made. Child parts sit at z -0.01 and one
 * order above their shape, so they draw over it.
 */
#include "shell/ui/widgets.h"

#include <algorithm>
#include <utility>

#include "core/coins.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui/sprites.h"

namespace rebus::ui {

engine::SpriteRenderer* AddSprite(engine::GameObject* object, std::string key, engine::Vec2 size,
                                  Layer layer) {
  auto* sprite = object->AddComponent<engine::SpriteRenderer>(std::move(key));
  sprite->size = size;
  sprite->sortingOrder = OrderOf(layer);
  return sprite;
}

namespace {

// The tinting overload, for white pictures such as rounded shapes, discs and the solid square,
// which take their colour from the paint.
engine::SpriteRenderer* AddSprite(engine::GameObject* object, std::string key, engine::Vec2 size, Paint paint,
                                  Layer layer) {
  // The qualified name reaches the public overload, which the same name in this unnamed namespace
  // hides from ordinary lookup.
  engine::SpriteRenderer* sprite = ui::AddSprite(object, std::move(key), size, layer);
  sprite->color = paint.Resolve();
  return sprite;
}

constexpr float kHugeBackdrop = 40.f;  // covers the screen at any zoom

engine::Button* AttachClick(engine::GameObject* object, engine::Vec2 size, std::function<void()> onClick) {
  object->AddComponent<engine::BoxCollider>(engine::Vec3(size.x, size.y, 0.2f));
  auto* button = object->AddComponent<engine::Button>();
  // An empty std::function throws when it is called, so a button made without a handler gets no
  // subscription.
  if (onClick) button->onClick.Subscribe(std::move(onClick));
  return button;
}

// Stays in the same band and raises the offset alone: {Scene, 2} becomes {Scene, 3}.
Layer Above(Layer layer, int steps = 1) {
  return {layer.band, layer.offset + steps};
}

}  // namespace

engine::GameObject* MakeGroup(engine::GameObject* parent, std::string name, engine::Vec3 at) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform().SetLocalPosition(at);
  return object;
}

void Place(engine::GameObject* object, engine::Vec3 at) {
  if (object) object->transform().SetLocalPosition(at);
}

// Does nothing for null or for an object without a Button. The collider stays, so a disabled
// button still takes the touch, and its colour does not change.
void SetInteractable(engine::GameObject* button, bool interactable) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = interactable;
}

Shape MakePanel(engine::GameObject* parent, const PanelDef& def) {
  auto* object = MakeGroup(parent, def.name, def.at);
  // The picture and the renderer get the same size, so the corners keep the asked radius instead
  // of being stretched.
  auto* sprite = AddSprite(object, RoundedSprite(def.size, def.radius), def.size, def.paint, def.layer);
  if (def.blocksTouches)
    object->AddComponent<engine::BoxCollider>(engine::Vec3(def.size.x, def.size.y, 0.2f));
  return {object, sprite};
}

Shape MakeFlat(engine::GameObject* parent, const FlatDef& def) {
  auto* object = MakeGroup(parent, def.name, def.at);
  return {object, AddSprite(object, SolidSprite(), def.size, def.paint, def.layer)};
}

Label MakeLabel(engine::GameObject* parent, const LabelDef& def) {
  auto* object = MakeGroup(parent, def.name, def.at);
  auto* mesh = object->AddComponent<engine::TextMesh>(def.text);
  // A size of 0 or less means the line height of the chosen font.
  mesh->fontSize = def.size > 0 ? def.size : SizeOf(def.font);
  mesh->color = def.paint.Resolve();
  mesh->sortingOrder = OrderOf(def.layer);
  if (def.wrapWidth > 0) mesh->wrapWidth = def.wrapWidth;
  return {object, mesh};
}

ButtonParts MakeButton(engine::GameObject* parent, const ButtonDef& def) {
  ButtonParts parts;
  parts.object = MakeGroup(parent, def.name, def.at);
  parts.sprite =
      AddSprite(parts.object, RoundedSprite(def.size, sizes::kRadius, true), def.size, def.paint, def.layer);
  parts.button = AttachClick(parts.object, def.size, def.onClick);
  // Without a size of its own the label takes the button font, capped at 45% of the height so that
  // it fits: a button 0.6 high gets at most 0.27.
  const float fontSize = def.fontSize > 0 ? def.fontSize : std::min(SizeOf(Font::Button), def.size.y * 0.45f);
  parts.label = MakeLabel(parts.object, {.name = "Text",
                                         .text = def.label,
                                         .at = {0, def.size.y * 0.04f, -0.01f},
                                         .size = fontSize,
                                         .paint = Role::TextLight,
                                         .layer = Above(def.layer)})
                    .text;
  return parts;
}

ButtonParts MakeIconButton(engine::GameObject* parent, const IconButtonDef& def) {
  ButtonParts parts;
  // Equal sides and a corner radius of half the diameter turn the rounded rectangle into a circle.
  const engine::Vec2 size{def.diameter, def.diameter};
  parts.object = MakeGroup(parent, def.name, def.at);
  parts.sprite =
      AddSprite(parts.object, RoundedSprite(size, def.diameter / 2, true), size, def.paint, def.layer);
  parts.button = AttachClick(parts.object, size, def.onClick);
  parts.label = MakeLabel(parts.object, {.name = "Icon",
                                         .text = def.icon,
                                         .at = {0, def.diameter * 0.03f, -0.01f},
                                         .size = def.diameter * 0.5f,
                                         .paint = Role::TextLight,
                                         .layer = Above(def.layer)})
                    .text;
  return parts;
}

CoinCounter MakeCoinCounter(engine::GameObject* parent, const CoinCounterDef& def) {
  const Shape panel = MakePanel(parent, {.name = def.name,
                                         .at = def.at,
                                         .size = def.size,
                                         .paint = Role::Surface,
                                         .radius = def.size.y / 2,
                                         .layer = def.layer});
  // With the default size of 2.2 x 0.8 the coin is 0.64 across.
  const float coin = def.size.y * 0.8f;
  // Centres the coin in the panel's round left end: -1.1 + 0.4 = -0.7 by default, with a margin of
  // 0.08 around it.
  auto* disc = MakeGroup(panel, "Coin", {-def.size.x / 2 + def.size.y / 2, 0, -0.01f});
  AddSprite(disc, DiscSprite(coin), {coin, coin}, Role::Gold, Above(def.layer));
  // Moved right by half a coin, 0.32 by default, to leave room for the disc.
  const Label amount = MakeLabel(panel, {.name = def.textName,
                                         .text = "0",
                                         .at = {coin / 2, 0, -0.01f},
                                         .size = def.size.y * 0.5f,
                                         .layer = Above(def.layer)});
  // Without this component the text stays "0" until the caller changes it through the returned
  // handle.
  if (def.showsBalance) amount.object->AddComponent<Coins>();
  return {panel, amount.text};
}

Shape MakeBackdrop(engine::GameObject* parent, const BackdropDef& def) {
  const Shape shape = MakeFlat(parent, {.name = def.name,
                                        .at = def.at,
                                        .size = {kHugeBackdrop, kHugeBackdrop},
                                        .paint = def.paint,
                                        .layer = def.layer});
  // As large as the drawn square, so the cover takes touches wherever it is seen.
  shape.object->AddComponent<engine::BoxCollider>(engine::Vec3(kHugeBackdrop, kHugeBackdrop, 0.2f));
  return shape;
}

}  // namespace rebus::ui
