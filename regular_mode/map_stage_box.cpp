#include "regular_mode/map_stage_box.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui_style.h"

namespace rebus {
namespace {

using engine::GameObject;

constexpr float kBoxSize = 2.3f;
constexpr float kSpacing = 2.9f;
constexpr float kViewportHeight = 10.4f;
constexpr float kViewportY = -0.6f;

// The four lock pictures: padlocks of different colours.
constexpr engine::Color kLockColours[4] = {
    engine::Color::FromBytes(255, 149, 36), engine::Color::FromBytes(22, 170, 160),
    engine::Color::FromBytes(231, 76, 60), engine::Color::FromBytes(142, 98, 214)};

// Open boxes take turns in the palette.
constexpr engine::Color kBoxColours[5] = {
    engine::Color::FromBytes(255, 149, 36), engine::Color::FromBytes(22, 170, 160),
    engine::Color::FromBytes(236, 94, 132), engine::Color::FromBytes(142, 98, 214),
    engine::Color::FromBytes(96, 178, 40)};

engine::Color Darker(engine::Color c) {
  return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
}

void Place(GameObject* object, engine::Vec3 p) {
  object->transform().SetLocalPosition(p);
}

GameObject* BuildLock(GameObject* parent, int variant) {
  auto* lock = GameObject::Create("Lock_" + std::to_string(variant), parent);
  const engine::Color colour = kLockColours[variant - 1];
  auto* shackle = ui::MakePanel(lock, "Shackle", {0.8f, 0.9f}, colour, 0.4f, 4);
  Place(shackle, {0, 0.35f, 0.01f});
  auto* hole = ui::MakePanel(lock, "Hole", {0.45f, 0.5f}, ui::colors::kLocked, 0.22f, 5);
  Place(hole, {0, 0.42f, 0});
  auto* body = ui::MakePanel(lock, "Body", {1.1f, 0.85f}, colour, 0.18f, 6);
  Place(body, {0, -0.15f, -0.01f});
  auto* keyhole = ui::MakePanel(lock, "Keyhole", {0.18f, 0.32f}, ui::colors::kText, 0.09f, 7);
  Place(keyhole, {0, -0.15f, -0.02f});
  return lock;
}

}  // namespace

GameObject* BuildStageBox(GameObject* parent, int stage) {
  auto* box = GameObject::Create("Stages_" + std::to_string(stage), parent);
  auto* shape = GameObject::Create("BOX", box);
  auto* locked = ui::MakePanel(shape, "BOX_lock", {kBoxSize, kBoxSize}, ui::colors::kLocked,
                               ui::sizes::kWindowRadius, 2);
  for (int k = 1; k <= 4; ++k) {
    GameObject* lock = BuildLock(locked, k);
    Place(lock, {0, 0.2f, -0.05f});
    lock->SetActive(k == 1);
  }
  const engine::Color colour = kBoxColours[(stage - 1) % 5];
  auto* open = ui::MakePanel(shape, "BOX OPEN", {kBoxSize, kBoxSize}, colour, ui::sizes::kWindowRadius, 2);
  auto* lid = ui::MakePanel(open, "Lid", {kBoxSize + 0.2f, 0.5f}, Darker(colour), 0.2f, 3);
  Place(lid, {0, kBoxSize / 2 - 0.15f, -0.01f});
  open->SetActive(false);
  auto* pic = ui::MakePanel(shape, "PIC", {1.3f, 1.0f}, ui::colors::kPanel, 0.25f, 4);
  Place(pic, {0, 0.15f, -0.05f});
  // The stage's first rebus picture (registered with the rebus templates); drawn over the panel.
  auto* art = GameObject::Create("Art", pic);
  Place(art, {0, 0, -0.01f});
  auto* artSprite = art->AddComponent<engine::SpriteRenderer>("R" + std::to_string(stage) + "_1");
  artSprite->size = {0.95f, 0.95f};
  artSprite->sortingOrder = 5;
  pic->SetActive(false);

  auto* badge = GameObject::Create("PassLev", box);
  Place(badge, {kBoxSize / 2 - 0.2f, kBoxSize / 2 - 0.2f, -0.2f});
  auto* back = GameObject::Create("BackPass", badge);
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.7f));
  backSprite->size = {0.7f, 0.7f};
  backSprite->color = ui::colors::kPrimary;
  backSprite->sortingOrder = 8;
  Place(ui::MakeLabel(badge, "ForPass", "9", ui::fonts::kSmall + 0.05f, ui::colors::kTextLight, 9),
        {0, 0, -0.01f});
  auto* done = ui::MakeLabel(badge, "done", "✓", 0.45f, ui::colors::kTextLight, 9);
  Place(done, {0, 0, -0.01f});
  done->SetActive(false);
  badge->SetActive(false);

  auto* button = GameObject::Create(std::to_string(stage), box);
  button->AddComponent<engine::BoxCollider>(engine::Vec3(kBoxSize, kBoxSize, 0.2f));
  button->AddComponent<engine::Button>();
  Place(button, {0, 0, -0.3f});

  auto* number =
      ui::MakeLabel(box, "Num", std::to_string(stage), ui::fonts::kHeading, ui::colors::kTextLight, 9);
  Place(number, {0, -kBoxSize / 2 + 0.38f, -0.2f});
  return box;
}

StageColumn BuildStageColumn(GameObject* parent, int count, std::function<void(int)> onTap) {
  StageColumn column;
  auto* area = GameObject::Create("ScrollableArea", parent);
  Place(area, {0, kViewportY, 0});
  auto* content = GameObject::Create("Content", area);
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
  auto* soon =
      ui::MakePanel(content, "boxComingSoon", {5.2f, 1.4f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 2);
  Place(soon, {0, top - count * kSpacing + 0.4f, 0});
  Place(ui::MakeLabel(soon, "Text", "Скоро новые коробки!", ui::fonts::kBody, ui::colors::kText, 3),
        {0, 0, -0.01f});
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
