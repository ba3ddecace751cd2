#include "regular_mode/map_stage_box.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "regular_mode/regular_texts.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {
namespace {

using engine::GameObject;

constexpr float kBoxSize = 2.3f;
constexpr float kSpacing = 2.9f;
constexpr float kViewportHeight = 10.4f;
constexpr float kViewportY = -0.6f;

// The four lock pictures: padlocks of different colours.
constexpr engine::Color kLockColours[4] = {ui::colors::kPrimary, ui::colors::kSecondary, ui::colors::kDanger,
                                           ui::colors::kViolet};

// Open boxes take turns in the palette.
constexpr engine::Color kBoxColours[5] = {ui::colors::kPrimary, ui::colors::kSecondary, ui::colors::kPink,
                                          ui::colors::kViolet, ui::colors::kLeaf};

engine::Color Darker(engine::Color c) {
  return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
}

using ui::Place;

GameObject* BuildLock(GameObject* parent, int variant) {
  auto* lock = GameObject::Create("Lock_" + std::to_string(variant), parent);
  const engine::Color colour = kLockColours[variant - 1];
  ui::MakePanel(lock, {.name = "Shackle",
                       .at = {0, 0.35f, 0.01f},
                       .size = {0.8f, 0.9f},
                       .paint = colour,
                       .radius = 0.4f,
                       .layer = {ui::Band::Scene, 4}});
  ui::MakePanel(lock, {.name = "Hole",
                       .at = {0, 0.42f, 0},
                       .size = {0.45f, 0.5f},
                       .paint = ui::Role::Locked,
                       .radius = 0.22f,
                       .layer = {ui::Band::Scene, 5}});
  ui::MakePanel(lock, {.name = "Body",
                       .at = {0, -0.15f, -0.01f},
                       .size = {1.1f, 0.85f},
                       .paint = colour,
                       .radius = 0.18f,
                       .layer = {ui::Band::Scene, 6}});
  ui::MakePanel(lock, {.name = "Keyhole",
                       .at = {0, -0.15f, -0.02f},
                       .size = {0.18f, 0.32f},
                       .paint = ui::Role::Text,
                       .radius = 0.09f,
                       .layer = {ui::Band::Scene, 7}});
  return lock;
}

}  // namespace

GameObject* BuildStageBox(GameObject* parent, int stage) {
  auto* box = GameObject::Create("Stages_" + std::to_string(stage), parent);
  auto* shape = GameObject::Create("BOX", box);
  GameObject* locked = ui::MakePanel(shape, {.name = "BOX_lock",
                                             .size = {kBoxSize, kBoxSize},
                                             .paint = ui::Role::Locked,
                                             .layer = {ui::Band::Scene, 2}});
  for (int k = 1; k <= 4; ++k) {
    GameObject* lock = BuildLock(locked, k);
    Place(lock, {0, 0.2f, -0.05f});
    lock->SetActive(k == 1);
  }
  const engine::Color colour = kBoxColours[(stage - 1) % 5];
  GameObject* open = ui::MakePanel(
      shape,
      {.name = "BOX OPEN", .size = {kBoxSize, kBoxSize}, .paint = colour, .layer = {ui::Band::Scene, 2}});
  ui::MakePanel(open, {.name = "Lid",
                       .at = {0, kBoxSize / 2 - 0.15f, -0.01f},
                       .size = {kBoxSize + 0.2f, 0.5f},
                       .paint = Darker(colour),
                       .radius = 0.2f,
                       .layer = {ui::Band::Scene, 3}});
  open->SetActive(false);
  GameObject* pic = ui::MakePanel(shape, {.name = "PIC",
                                          .at = {0, 0.15f, -0.05f},
                                          .size = {1.3f, 1.0f},
                                          .radius = 0.25f,
                                          .layer = {ui::Band::Scene, 4}});
  // The stage's first rebus picture (registered with the rebus templates); drawn over the panel.
  auto* art = ui::MakeGroup(pic, "Art", {0, 0, -0.01f});
  auto* artSprite = art->AddComponent<engine::SpriteRenderer>("R" + std::to_string(stage) + "_1");
  artSprite->size = {0.95f, 0.95f};
  artSprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 5});
  pic->SetActive(false);

  auto* badge = ui::MakeGroup(box, "PassLev", {kBoxSize / 2 - 0.2f, kBoxSize / 2 - 0.2f, -0.2f});
  auto* back = ui::MakeGroup(badge, "BackPass");
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.7f));
  backSprite->size = {0.7f, 0.7f};
  backSprite->color = ui::ColorOf(ui::Role::Primary);
  backSprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 8});
  ui::MakeLabel(badge, {.name = "ForPass",
                        .text = "9",
                        .at = {0, 0, -0.01f},
                        .size = ui::SizeOf(ui::Font::Small) + 0.05f,
                        .paint = ui::Role::TextLight,
                        .layer = {ui::Band::Scene, 9}});
  GameObject* done = ui::MakeLabel(badge, {.name = "done",
                                           .text = "✓",
                                           .at = {0, 0, -0.01f},
                                           .size = 0.45f,
                                           .paint = ui::Role::TextLight,
                                           .layer = {ui::Band::Scene, 9}});
  done->SetActive(false);
  badge->SetActive(false);

  auto* button = ui::MakeGroup(box, std::to_string(stage), {0, 0, -0.3f});
  button->AddComponent<engine::BoxCollider>(engine::Vec3(kBoxSize, kBoxSize, 0.2f));
  button->AddComponent<engine::Button>();

  ui::MakeLabel(box, {.name = "Num",
                      .text = std::to_string(stage),
                      .at = {0, -kBoxSize / 2 + 0.38f, -0.2f},
                      .font = ui::Font::Heading,
                      .paint = ui::Role::TextLight,
                      .layer = {ui::Band::Scene, 9}});
  return box;
}

StageColumn BuildStageColumn(GameObject* parent, int count, std::function<void(int)> onTap) {
  StageColumn column;
  auto* area = ui::MakeGroup(parent, "ScrollableArea", {0, kViewportY, 0});
  auto* content = ui::MakeGroup(area, "Content");
  const float top = kViewportHeight / 2 - kSpacing / 2 - 0.1f;
  column.stages.push_back(nullptr);
  for (int stage = 1; stage <= count; ++stage) {
    GameObject* box = BuildStageBox(content, stage);
    Place(box, {0, top - (stage - 1) * kSpacing, 0});
    column.stages.push_back(&box->transform());
    auto* button = box->Find(std::to_string(stage))->GetComponent<engine::Button>();
    column.buttons.push_back(button);
    engine::Weak<engine::GameObject> weak(&button->gameObject());
    button->onClick.Subscribe([weak, onTap] {
      if (!weak || !onTap) return;
      int n = 0;
      for (char c : weak->name()) {
        if (c < '0' || c > '9') return;
        n = n * 10 + (c - '0');
      }
      onTap(n);
    });
  }
  GameObject* soon = ui::MakePanel(content, {.name = "boxComingSoon",
                                             .at = {0, top - count * kSpacing + 0.4f, 0},
                                             .size = {5.2f, 1.4f},
                                             .layer = {ui::Band::Scene, 2}});
  ui::MakeLabel(soon, {.name = "Text",
                       .text = regular_texts::kComingSoon,
                       .at = {0, 0, -0.01f},
                       .layer = {ui::Band::Scene, 3}});
  column.stages.push_back(&soon->transform());
  column.comingSoon = soon;

  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->vertical = true;
  scroll->horizontal = false;
  scroll->viewportSize = {7.2f, kViewportHeight};
  const float contentHeight = std::max(kViewportHeight, count * kSpacing + 2.0f);
  scroll->SetContent(&content->transform(), {7.2f, contentHeight});
  column.scroll = scroll;
  return column;
}

}  // namespace rebus
