#pragma once

// The kit's basic pieces, each made from a definition struct (position, size, colour role, layer) and
// returned as a handle to its parts. A handle converts to its object, so it can be a parent at once.

#include <functional>
#include <string>

#include "engine/math.h"
#include "shell/ui/style.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus::ui {

// A rounded shape: an object with a SpriteRenderer of the given size, colour and corner radius.
struct PanelDef {
  std::string name;
  engine::Vec3 at;  // local position
  engine::Vec2 size{1.f, 1.f};
  Paint paint = Role::Surface;
  float radius = sizes::kWindowRadius;
  Layer layer;
  bool blocksTouches = false;  // a collider of its size swallows touches to what lies behind
};

// A flat area (backgrounds, bars): a stretched solid square.
struct FlatDef {
  std::string name;
  engine::Vec3 at;
  engine::Vec2 size = sizes::kScreenCover;
  Paint paint = Role::Sky;
  Layer layer{Band::Background};
};

// A text: an object with a TextMesh.
struct LabelDef {
  std::string name;
  std::string text;
  engine::Vec3 at;
  Font font = Font::Body;
  float size = 0;  // a line height of its own (icons, glyphs) instead of the font's
  Paint paint = Role::Text;
  Layer layer{Band::Scene, 1};
  float wrapWidth = 0;  // 0: no wrapping
};

// A raised rounded button with its label "Text" one order above the shape.
struct ButtonDef {
  std::string name;
  std::string label;
  engine::Vec3 at;
  engine::Vec2 size = sizes::kButton;
  Paint paint = Role::Primary;
  Layer layer{Band::Scene, 2};
  std::function<void()> onClick;  // added to the button's click handlers
  float fontSize = 0;             // 0: the button font, made smaller for low buttons
};

// A round button showing a short icon text "Icon" (a glyph such as "<" or "?").
struct IconButtonDef {
  std::string name;
  std::string icon;
  engine::Vec3 at;
  float diameter = sizes::kIconButton;
  Paint paint = Role::Secondary;
  Layer layer{Band::Scene, 2};
  std::function<void()> onClick;
};

// A coin counter: a rounded panel with a gold coin "Coin" and the amount text.
struct CoinCounterDef {
  std::string name = "CoinPanel";
  std::string textName = "CoinTxt";
  engine::Vec3 at;
  engine::Vec2 size{2.2f, 0.8f};
  Layer layer{Band::Scene, 2};
  bool showsBalance = false;  // the text follows the player's coins ("money") by itself
};

// A full-screen cover with a collider that swallows touches to everything below.
struct BackdropDef {
  std::string name;
  engine::Vec3 at;
  Paint paint = Role::Backdrop;
  Layer layer{Band::Backdrop};
};

// A made text.
struct Label {
  engine::GameObject* object = nullptr;
  engine::TextMesh* text = nullptr;
  operator engine::GameObject*() const { return object; }  // NOLINT: a handle stands for its object
  engine::GameObject* operator->() const { return object; }
};

// A made button (plain or icon).
struct ButtonParts {
  engine::GameObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::TextMesh* label = nullptr;
  operator engine::GameObject*() const { return object; }  // NOLINT
  engine::GameObject* operator->() const { return object; }
};

// A made coin counter.
struct CoinCounter {
  engine::GameObject* object = nullptr;
  engine::TextMesh* amount = nullptr;
  operator engine::GameObject*() const { return object; }  // NOLINT
  engine::GameObject* operator->() const { return object; }
};

// A made panel, flat area or backdrop.
struct Shape {
  engine::GameObject* object = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  operator engine::GameObject*() const { return object; }  // NOLINT
  engine::GameObject* operator->() const { return object; }
};

Shape MakePanel(engine::GameObject* parent, const PanelDef& def);
Shape MakeFlat(engine::GameObject* parent, const FlatDef& def);
Label MakeLabel(engine::GameObject* parent, const LabelDef& def);
ButtonParts MakeButton(engine::GameObject* parent, const ButtonDef& def);
ButtonParts MakeIconButton(engine::GameObject* parent, const IconButtonDef& def);
// A sprite of `key` on `object`, drawn `size` large on `layer` in its own colours.
engine::SpriteRenderer* AddSprite(engine::GameObject* object, std::string key, engine::Vec2 size,
                                  Layer layer);
CoinCounter MakeCoinCounter(engine::GameObject* parent, const CoinCounterDef& def);
Shape MakeBackdrop(engine::GameObject* parent, const BackdropDef& def);

// An empty object (a group) at a local position.
engine::GameObject* MakeGroup(engine::GameObject* parent, std::string name, engine::Vec3 at = {});
// Puts an object at a local position.
void Place(engine::GameObject* object, engine::Vec3 at);
// Enables (makes interactable) or disables a button object.
void SetInteractable(engine::GameObject* button, bool interactable);

}  // namespace rebus::ui
