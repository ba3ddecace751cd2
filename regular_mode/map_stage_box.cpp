/*
 * Builds the scrolling column of stage boxes and places it. BuildStageColumn creates the boxes in
 * stage order through BuildStageBox, connects their buttons, adds the sign and the scroll area,
 * then calls LayOutStageColumn for the first placing. The layout can run again later with another
 * top row height, since it works from the pointers kept in StageColumn. A box starts with its lock
 * showing and its open parts and badge hidden; whoever draws the map switches them by name.
 */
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

// Three columns of boxes across the screen's width, a row a box and its badge high.
constexpr float kBoxSize = 2.0f;
constexpr int kColumns = 3;
// The pitches leave 0.3 between neighbours and 0.55 between rows; the row gap also has to hold the
// badge, which rises 0.25 above the box's edge.
constexpr float kPitchX = 2.3f;
constexpr float kPitchY = 2.55f;
// The column's viewport reaches from under the top bar to the screen's bottom edge.
constexpr float kViewportTop = 5.1f;
constexpr float kViewportBottom = -6.4f;
// The height comes to 11.5 and the middle to y = -0.65. The layout measures from that middle, so
// changing either edge moves the rows with it.
constexpr float kViewportHeight = kViewportTop - kViewportBottom;
constexpr float kViewportY = (kViewportTop + kViewportBottom) / 2;
constexpr float kTopMargin = 0.45f;    // above the first row
constexpr float kBottomMargin = 0.9f;  // below the sign, clear of the fade at the bottom
constexpr float kSignHeight = 1.4f;

// The four lock pictures: padlocks of different colours.
constexpr engine::Color kLockColours[4] = {ui::colors::kPrimary, ui::colors::kSecondary, ui::colors::kDanger,
                                           ui::colors::kViolet};

// Open boxes take turns in the palette.
constexpr engine::Color kBoxColours[5] = {ui::colors::kPrimary, ui::colors::kSecondary, ui::colors::kPink,
                                          ui::colors::kViolet, ui::colors::kLeaf};

// Alpha is kept, so the shade is as opaque as its source.
engine::Color Darker(engine::Color c) {
  return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
}

using ui::Place;

// variant must be 1 to 4, as it indexes the colour table less one. The parts are stacked by
// sorting order: shackle, hole, body, keyhole.
GameObject* BuildLock(GameObject* parent, int variant) {
  auto* lock = GameObject::Create("Lock_" + std::to_string(variant), parent);
  const engine::Color colour = kLockColours[variant - 1];
  ui::MakePanel(lock, {.name = "Shackle",
                       .at = {0, 0.35f, 0.01f},
                       .size = {0.8f, 0.9f},
                       .paint = colour,
                       .radius = 0.4f,
                       .layer = {ui::Band::Scene, 4}});
  // The hole has the same paint as the locked box behind it, which makes the solid shackle look
  // like a ring. On another background it would show as a patch.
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

// stage counts from 1; 0 would give a negative palette index. The object names are a contract,
// because the button is found by its name here and the other parts can be switched the same way.
GameObject* BuildStageBox(GameObject* parent, int stage) {
  auto* box = GameObject::Create("Stages_" + std::to_string(stage), parent);
  auto* shape = GameObject::Create("BOX", box);
  GameObject* locked = ui::MakePanel(shape, {.name = "BOX_lock",
                                             .size = {kBoxSize, kBoxSize},
                                             .paint = ui::Role::Locked,
                                             .layer = {ui::Band::Scene, 2}});
  for (int k = 1; k <= 4; ++k) {
    GameObject* lock = BuildLock(locked, k);
    Place(lock, {0, 0.15f, -0.05f});
    lock->transform().SetLocalScale({0.85f, 0.85f, 1});
    // One lock shows from the start, so a box that has not been given a look yet still appears
    // locked.
    lock->SetActive(k == 1);
  }
  // Stages 1 and 6 share the first colour, 5 and 10 the last.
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
                                          .at = {0, 0.12f, -0.05f},
                                          .size = {1.3f, 1.0f},
                                          .radius = 0.25f,
                                          .layer = {ui::Band::Scene, 4}});
  // The stage's first rebus picture (registered with the rebus templates); drawn over the panel.
  auto* art = ui::MakeGroup(pic, "Art", {0, 0, -0.01f});
  // The sprite name is built from the stage, so stage 12 shows "R12_1".
  auto* artSprite = art->AddComponent<engine::SpriteRenderer>("R" + std::to_string(stage) + "_1");
  artSprite->size = {0.92f, 0.92f};
  artSprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 5});
  pic->SetActive(false);

  // The badge on the box's top edge: solved of nine, or a tick once all are solved.
  constexpr engine::Vec2 kBadge{1.0f, 0.5f};
  // The badge's middle lies on the top edge at x = 0.55; being 1.0 wide, it reaches 0.05 past the
  // box's right side.
  auto* badge = ui::MakeGroup(box, "PassLev", {kBoxSize / 2 - 0.45f, kBoxSize / 2, -0.2f});
  auto* back = ui::MakeGroup(badge, "BackPass");
  // A corner radius of half the height gives round ends.
  auto* backSprite = back->AddComponent<engine::SpriteRenderer>(ui::RoundedSprite(kBadge, kBadge.y / 2));
  backSprite->size = kBadge;
  backSprite->color = ui::colors::kPanel;
  backSprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 8});
  ui::MakeLabel(badge, {.name = "ForPass",
                        .text = "0/9",
                        .at = {0, 0, -0.01f},
                        .size = ui::SizeOf(ui::Font::Small),
                        .paint = ui::Role::Text,
                        .layer = {ui::Band::Scene, 9}});
  // The tick has the same place and sorting order as the counter, so the two must not show
  // together.
  GameObject* done = ui::MakeLabel(badge, {.name = "done",
                                           .text = "✓",
                                           .at = {0, 0, -0.01f},
                                           .size = 0.4f,
                                           .paint = ui::Role::TextLight,
                                           .layer = {ui::Band::Scene, 9}});
  done->SetActive(false);
  badge->SetActive(false);

  // The button has no picture of its own. It lies over the whole box beside "BOX", not inside it,
  // so switching the locked and open parts leaves it tappable. Its name carries the stage number
  // for the tap handler.
  auto* button = ui::MakeGroup(box, std::to_string(stage), {0, 0, -0.3f});
  button->AddComponent<engine::BoxCollider>(engine::Vec3(kBoxSize, kBoxSize, 0.2f));
  button->AddComponent<engine::Button>();

  ui::MakeLabel(box, {.name = "Num",
                      .text = std::to_string(stage),
                      .at = {0, -kBoxSize / 2 + 0.33f, -0.2f},
                      .font = ui::Font::Heading,
                      .paint = ui::Role::TextLight,
                      .layer = {ui::Band::Scene, 9}});
  return box;
}

StageColumn BuildStageColumn(GameObject* parent, int count, std::function<void(int)> onTap) {
  StageColumn column;
  auto* area = ui::MakeGroup(parent, "ScrollableArea", {0, kViewportY, 0});
  auto* content = ui::MakeGroup(area, "Content");
  column.content = content;
  // The empty entry makes stages[n] stage n. The buttons have no such entry, so stage n's button
  // is buttons[n - 1].
  column.stages.push_back(nullptr);
  for (int stage = 1; stage <= count; ++stage) {
    GameObject* box = BuildStageBox(content, stage);
    column.stages.push_back(&box->transform());
    auto* button = box->Find(std::to_string(stage))->GetComponent<engine::Button>();
    column.buttons.push_back(button);
    // The handler keeps a weak reference, so a tap that arrives after the object is gone does
    // nothing.
    engine::Weak<engine::GameObject> weak(&button->gameObject());
    button->onClick.Subscribe([weak, onTap] {
      if (!weak || !onTap) return;
      // The number is read from the name at the tap, so a renamed button reports its new stage.
      // "12" gives 1, then 1 * 10 + 2; a character that is not a digit cancels the tap.
      int n = 0;
      for (char c : weak->name()) {
        if (c < '0' || c > '9') return;
        n = n * 10 + (c - '0');
      }
      onTap(n);
    });
  }
  GameObject* soon = ui::MakePanel(content, {.name = "boxComingSoon",
                                             .size = {kColumns * kPitchX - 0.3f, kSignHeight},
                                             .layer = {ui::Band::Scene, 2}});
  ui::MakeLabel(soon, {.name = "Text",
                       .text = regular_texts::kComingSoon,
                       .at = {0, 0, -0.01f},
                       .layer = {ui::Band::Scene, 3}});
  // The sign has to be the last entry, because the layout takes the number of boxes as the size
  // less two.
  column.stages.push_back(&soon->transform());
  column.comingSoon = soon;

  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->vertical = true;
  scroll->horizontal = false;
  scroll->viewportSize = {7.2f, kViewportHeight};
  column.scroll = scroll;
  // This comes after the scroll area is attached, since the layout returns at once without one.
  LayOutStageColumn(column, 0.f);
  return column;
}

void LayOutStageColumn(StageColumn& column, float topRowHeight) {
  if (!column.scroll || !column.content) return;
  const int count = static_cast<int>(column.stages.size()) - 2;  // without index 0 and the sign
  // Heights are measured from the content's middle. With no top row the first row's upper edge is
  // at 5.75 - 0.45 = 5.3.
  const float top = kViewportHeight / 2 - kTopMargin - topRowHeight;
  for (int stage = 1; stage <= count; ++stage) {
    engine::Transform* box = column.stages[static_cast<size_t>(stage)];
    if (!box) continue;
    const int row = (stage - 1) / kColumns;
    const int col = (stage - 1) % kColumns;
    // Columns 0, 1, 2 land at x = -2.3, 0, 2.3. Stage 5 is row 1, column 1: x = 0 and, with no top
    // row, y = 5.3 - 1.275 - 2.55 = 1.475.
    box->SetLocalPosition({(col - (kColumns - 1) / 2.f) * kPitchX, top - kPitchY / 2 - row * kPitchY, 0});
  }
  // Rounds up so a part-filled row gets its full height: 10 boxes take 4 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  const float signY = top - rows * kPitchY - kSignHeight / 2 - 0.1f;
  if (column.comingSoon) column.comingSoon->transform().SetLocalPosition({0, signY, 0});
  column.topRowY = kViewportHeight / 2 - kTopMargin - topRowHeight / 2;
  // The content is never shorter than the viewport. Ten boxes with no top row need 0.45 + 10.2 +
  // 1.4 + 0.1 + 0.9 = 13.05, above the 11.5 minimum. A new gap in the placing above must be added
  // to this sum too.
  const float contentHeight = std::max(
      kViewportHeight, kTopMargin + topRowHeight + rows * kPitchY + kSignHeight + 0.1f + kBottomMargin);
  // The scroll value is read before the content is replaced and put back after it. It is a
  // fraction, so at a new height the same value means a different distance.
  const float position = column.scroll->normalizedPosition();
  column.content->transform().SetLocalPosition({0, 0, 0});
  column.scroll->SetContent(&column.content->transform(), {7.2f, contentHeight});
  column.scroll->SetNormalizedPosition(position);
}

}  // namespace rebus
