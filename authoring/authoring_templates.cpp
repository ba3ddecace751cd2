/*
 * Supplies the shapes that the authoring lists are filled with: a box button, a rebus button and a
 * card tile, plus a drawn box picture. Each builder receives an empty root object and adds a face,
 * picture slots and captions to it. Registration stores the builders under template names and must
 * happen before a template is used. The texts and picture slots start empty, and their child
 * names, such as Caption or Picture, are what other code can find them by. A separate helper
 * shortens captions by letters.
 */
#include "authoring/authoring_templates.h"

#include <cstdint>
#include <vector>

#include "authoring/fit_picture.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "platform/text.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

constexpr engine::Vec2 kBoxButton{3.3f, 1.5f};
constexpr engine::Vec2 kBoxPicture{1.2f, 1.2f};
constexpr engine::Vec2 kRebusButton{2.1f, 2.05f};
constexpr engine::Vec2 kRebusPicture{1.5f, 1.4f};
constexpr engine::Vec2 kCardTile{2.1f, 2.1f};
constexpr engine::Vec2 kCardPicture{1.6f, 1.4f};

// Orders here count within the scene band, so these items never mix with the orders of the header
// and footer, which use the bar band.
ui::Layer At(int order) {
  return {ui::Band::Scene, order};
}

// The button's face: a raised rounded shape with a collider and a button.
void AddFace(engine::GameObject& root, engine::Vec2 size, int order, bool button) {
  auto* face = root.AddComponent<engine::SpriteRenderer>(ui::RoundedSprite(size, 0.22f, button));
  face->size = size;
  face->color = ui::ColorOf(ui::Role::Surface);
  face->sortingOrder = ui::OrderOf(At(order));
  // A card tile stops here: without a collider and a button it is only a picture and takes no
  // presses.
  if (!button) return;
  root.AddComponent<engine::BoxCollider>(engine::Vec3(size.x, size.y, 0.2f));
  root.AddComponent<engine::Button>();
}

// An empty picture slot that fits what it is given into `box`.
engine::GameObject* AddPictureSlot(engine::GameObject& root, const char* name, engine::Vec3 at,
                                   engine::Vec2 box, int order) {
  engine::GameObject* slot = ui::MakeGroup(&root, name, at);
  auto* sprite = slot->AddComponent<engine::SpriteRenderer>();
  sprite->size = box;
  sprite->sortingOrder = ui::OrderOf(At(order));
  // The fitter gets the same box as the sprite, so a picture of any proportions is held to the
  // slot's area.
  slot->AddComponent<FitPicture>()->box = box;
  return slot;
}

void AddText(engine::GameObject& root, const char* name, engine::Vec3 at, ui::Font font, ui::Role paint,
             int order) {
  ui::MakeLabel(&root, {.name = name, .at = at, .font = font, .paint = paint, .layer = At(order)});
}

void BuildBoxButton(engine::GameObject& root) {
  // One above the area's own order, so the face is drawn over the area and each further part over
  // the face.
  const int base = kBoxAreaOrder + 1;
  AddFace(root, kBoxButton, base, true);
  AddPictureSlot(root, "Picture", {-1.0f, 0.f, -0.01f}, kBoxPicture, base + 1);
  // Lies on the same spot as the picture but slightly nearer and one order higher, so a preview
  // covers the picture once it has one.
  AddPictureSlot(root, "Preview", {-1.0f, 0.f, -0.02f}, kBoxPicture, base + 2);
  // The radius is half of the side, which turns the square into a circle.
  ui::MakePanel(&root, {.name = "Badge",
                        .at = {-1.5f, 0.5f, -0.03f},
                        .size = {0.56f, 0.56f},
                        .paint = ui::Role::Gold,
                        .radius = 0.28f,
                        .layer = At(base + 3)});
  // Shares the badge's centre and is one order above it, so the text stands inside the circle.
  AddText(root, "Label", {-1.5f, 0.5f, -0.04f}, ui::Font::Small, ui::Role::Text, base + 4);
  AddText(root, "Caption", {0.55f, 0.28f, -0.01f}, ui::Font::Body, ui::Role::Text, base + 1);
  AddText(root, "Info", {0.55f, -0.3f, -0.01f}, ui::Font::Small, ui::Role::PrimaryDark, base + 1);
}

void BuildRebusButton(engine::GameObject& root) {
  const int base = kRebusAreaOrder + 1;
  AddFace(root, kRebusButton, base, true);
  AddPictureSlot(root, "Picture", {0.f, 0.2f, -0.01f}, kRebusPicture, base + 1);
  AddText(root, "Caption", {0.f, -0.78f, -0.01f}, ui::Font::Small, ui::Role::Text, base + 1);
  const ui::Shape solved = ui::MakePanel(&root, {.name = "Solved",
                                                 .at = {0.78f, 0.75f, -0.03f},
                                                 .size = {0.46f, 0.46f},
                                                 .paint = ui::Role::Success,
                                                 .radius = 0.23f,
                                                 .layer = At(base + 2)});
  ui::MakeLabel(solved, {.name = "Mark",
                         .text = "✓",
                         .at = {0.f, 0.f, -0.01f},
                         .font = ui::Font::Small,
                         .paint = ui::Role::TextLight,
                         .layer = At(base + 3)});
  // Hidden at first, so a new button carries no mark until something turns it on.
  solved.object->SetActive(false);
}

void BuildCardTile(engine::GameObject& root) {
  const int base = kCardsAreaOrder + 1;
  AddFace(root, kCardTile, base, false);
  AddPictureSlot(root, "Picture", {0.f, 0.27f, -0.01f}, kCardPicture, base + 1);
  AddText(root, "Caption", {0.f, -0.72f, -0.01f}, ui::Font::Small, ui::Role::Text, base + 1);
}

// A cardboard box drawn in a 96 × 96 picture: a lid, a body and a strip of tape down the middle.
engine::SpriteAsset BoxPicture() {
  constexpr int kSide = 96;
  // Four bytes for each pixel, all zero at first, so whatever is not painted below stays fully
  // transparent.
  engine::SpriteAsset asset{"", kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0)};
  // The right and lower bounds are not included, and nothing is clipped: a rectangle must stay
  // within 0 to 96.
  auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Rows follow one another: the pixel at x 12, y 34 starts at byte (34 × 96 + 12) × 4 =
        // 13104.
        std::uint8_t* p = &asset.rgba[(static_cast<size_t>(y) * kSide + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
  };
  // The order matters, as later shapes paint over earlier ones: the lid covers rows 34 and 35 of
  // the body, and the tape crosses both.
  fill(12, 34, 84, 88, 196, 140, 80);   // body
  fill(6, 20, 90, 36, 170, 112, 58);    // lid
  fill(42, 20, 54, 60, 236, 206, 150);  // tape
  return asset;
}

}  // namespace

void RegisterAuthoringTemplates() {
  engine::Engine::Get().assets().RegisterSprite(kBoxSprite, BoxPicture());
  engine::Templates::Register(kBoxButtonTemplate, BuildBoxButton);
  engine::Templates::Register(kRebusButtonTemplate, BuildRebusButton);
  engine::Templates::Register(kCardTileTemplate, BuildCardTile);
}

// Counts code points and not bytes, so Cyrillic letters are never cut in half. With a limit of 5,
// a text of 7 letters keeps its first 4 and ends with the ellipsis, 5 in all.
std::string ShortText(const std::string& text, size_t letters) {
  std::u32string points = platform::ToCodePoints(text);
  if (points.size() <= letters) return text;
  // The check for zero keeps the unsigned subtraction from wrapping round to a huge size; with a
  // limit of 0 a text that is not empty becomes the ellipsis alone.
  points.resize(letters > 0 ? letters - 1 : 0);
  return platform::FromCodePoints(points) + "…";
}

}  // namespace PictavoNewMode
