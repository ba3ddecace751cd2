/*
 * Builds the box list: the fixed title with its mask, the scrolling area, and the template each
 * entry is made from. The entry builder creates the open and the locked look together and hands
 * pointers to their parts to Box and SetBoxSprite, so an entry can change its look by switching
 * parts on and off. The parts are stacked by layer steps over one base layer, and a new part has
 * to fit into that order. The unlock animation adds its own objects when it plays.
 */
#include "box_mode/box_list_objects.h"

#include <string>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_texts.h"
#include "box_mode/star_burst.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {
namespace {

namespace ui = rebus::ui;
namespace t = rebus::box_texts;
using engine::GameObject;
using engine::Vec3;

// The centres of the two columns, measured from the entry's middle. The preview slot is 2.24 wide,
// so it spans -2.97 to -0.73 and stays inside the body's left edge at -3.2.
constexpr float kPreviewX = -1.85f;
constexpr float kTextX = 1.15f;
// One length drives the bounce, the lock's rise and fade, its removal and the Animator state, so
// they end together.
constexpr float kUnlockLength = 1.2f;
constexpr ui::Layer kEntry{ui::Band::Scene, 0};  // up to 9 above: below the title's mask

// Stays in the entry's band and only shifts the offset: Above(6) is offset 6 in Band::Scene.
ui::Layer Above(int steps) {
  return {kEntry.band, kEntry.offset + steps};
}

// Three ways the chains hang over a locked box's preview; the third is the one the unlock drops.
void MakeChains(GameObject* entry, SetBoxSprite* look) {
  // The places are relative to the preview's centre, because each set's group stands at kPreviewX.
  const std::vector<std::vector<Vec3>> sets = {
      {{-0.55f, 0.55f, -0.03f}, {0.55f, -0.55f, -0.03f}},
      {{-0.7f, 0.f, -0.03f}, {0.f, 0.f, -0.03f}, {0.7f, 0.f, -0.03f}},
      {{0.f, 0.7f, -0.03f}, {0.f, -0.7f, -0.03f}, {-0.7f, 0.f, -0.03f}, {0.7f, 0.f, -0.03f}}};
  for (size_t s = 0; s < sets.size(); ++s) {
    GameObject* set = ui::MakeGroup(entry, "Chains" + std::to_string(s + 1), {kPreviewX, 0, 0});
    for (size_t i = 0; i < sets[s].size(); ++i)
      ui::MakeLabel(set,
                    {.name = "Chain", .text = "⛓️", .at = sets[s][i], .size = 0.55f, .layer = Above(6)});
    // Every set starts hidden. The order in chainSets is that of the names: index 0 is Chains1 and
    // index 2 is Chains3.
    set->SetActive(false);
    look->chainSets.push_back(set);
  }
}

// The unlock: the box bounces, an open lock rises and fades over the preview, stars fly.
void PlayUnlock(engine::Animator& animator) {
  // The bounce moves the whole entry, while the lock and the stars get groups of their own at the
  // preview.
  GameObject& entry = animator.gameObject();
  engine::DoPunchScale(entry.transform(), {0.15f, 0.15f, 0}, kUnlockLength, 8, 1).SetTarget(&entry);
  GameObject* fx = ui::MakeGroup(&entry, "UnlockFx", {kPreviewX, 0, -0.1f});
  ui::Label lock = ui::MakeLabel(fx, {.name = "OpenLock", .text = "🔓", .size = 0.9f, .layer = Above(8)});
  // The group rises while the text inside it fades; destroying the group afterwards removes both.
  engine::DoLocalMoveY(fx->transform(), 1.0f, kUnlockLength).SetTarget(fx);
  engine::DoFade(*lock.text, 0.f, kUnlockLength).SetTarget(fx);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(fx);
  s.AppendInterval(kUnlockLength).AppendCallback([fx] { engine::Destroy(fx); });
  GameObject* stars = ui::MakeGroup(&entry, "UnlockStars", {kPreviewX, 0, -0.1f});
  // The group is off while the burst is added, so the burst's layer is already set when the object
  // becomes active.
  stars->SetActive(false);
  auto* burst = stars->AddComponent<StarBurst>();
  burst->layer = Above(9);
  stars->SetActive(true);
}

// Fills an empty root: first the components, then the visible parts roughly from back to front.
// Only pointers handed to Box and SetBoxSprite are kept; the other parts stay as they are built
// here.
void BuildBoxEntry(GameObject& root) {
  auto* box = root.AddComponent<Box>();
  auto* look = root.AddComponent<SetBoxSprite>();
  box->boxSprite = look;
  // The tap area has the size of the body; the rim's extra 0.06 on each side lies outside it.
  root.AddComponent<engine::BoxCollider>(Vec3{kBoxSize.x, kBoxSize.y, 0.2f});
  root.AddComponent<engine::Button>();

  ui::MakePanel(&root, {.name = "Rim",
                        .size = kBoxSize + engine::Vec2{0.12f, 0.12f},
                        .paint = ui::Role::Rim,
                        .layer = kEntry});
  ui::MakePanel(&root, {.name = "Body",
                        .at = {0, 0, -0.01f},
                        .size = kBoxSize,
                        .paint = ui::Role::Surface,
                        .layer = Above(1)});
  // The slot is 0.14 wider than the picture, which leaves a cream edge of 0.07 on each side.
  ui::MakePanel(&root, {.name = "Slot",
                        .at = {kPreviewX, 0, -0.02f},
                        .size = {kBoxPreviewSide + 0.14f, kBoxPreviewSide + 0.14f},
                        .paint = ui::Role::Cream,
                        .radius = ui::sizes::kRadius,
                        .layer = Above(2)});
  // The picture's layer is one step higher, so a picture that arrives covers this sign; without
  // one the sign remains in view.
  ui::MakeLabel(
      &root,
      {.name = "Placeholder", .text = "📦", .at = {kPreviewX, 0, -0.02f}, .size = 1.1f, .layer = Above(2)});
  GameObject* preview = ui::MakeGroup(&root, "Preview", {kPreviewX, 0, -0.03f});
  // A drawn picture is 512 / 50 = 10.24 units wide, so the scale is 2.1 / 10.24, about 0.205, and
  // brings it down to the preview's side.
  const float scale = kBoxPreviewSide / kBoxPictureUnits;
  preview->transform().SetLocalScale({scale, scale, 1});
  box->previewPicture = preview->AddComponent<engine::SpriteRenderer>();
  box->previewPicture->sortingOrder = ui::OrderOf(Above(3));

  ui::MakeLabel(&root, {.name = "BoxLabel",
                        .text = t::kBox,
                        .at = {kTextX - 0.35f, 0.62f, -0.02f},
                        .font = ui::Font::Heading,
                        .layer = Above(3)});
  box->boxNumberText = ui::MakeLabel(&root, {.name = "BoxNumber",
                                             .at = {kTextX + 1.35f, 0.62f, -0.02f},
                                             .font = ui::Font::Title,
                                             .paint = ui::Role::PrimaryDark,
                                             .layer = Above(3)})
                           .text;

  // The open look: the counter of unsolved rebuses, or the all-solved mark.
  GameObject* opened = ui::MakeGroup(&root, "Opened", {0, 0, -0.02f});
  // A new entry starts with the open look, since only the locked group is switched off below.
  look->boxOpened = opened;
  const std::string disc = ui::DiscSprite(0.8f);
  // The disc's centre is at 1.15 + 1.55 = 2.7, so its right edge at 3.1 stays inside the body's
  // edge at 3.2. The count and the tick share this place, so only one of them can be readable at a
  // time.
  GameObject* counter = ui::MakeGroup(opened, "Counter", {kTextX + 1.55f, -0.55f, 0});
  look->levelsLeftBackground = counter->AddComponent<engine::SpriteRenderer>(disc);
  look->levelsLeftBackground->size = {0.8f, 0.8f};
  look->levelsLeftBackground->sortingOrder = ui::OrderOf(Above(3));
  ui::Label count = ui::MakeLabel(opened, {.name = "Count",
                                           .at = {kTextX + 1.55f, -0.55f, -0.01f},
                                           .font = ui::Font::Button,
                                           .paint = ui::Role::TextLight,
                                           .layer = Above(4)});
  look->levelsCounter = count.text;
  // A child of the count, so it is placed relative to it (2.7 - 1.75 = 0.95 in the entry) and is
  // hidden along with it.
  ui::MakeLabel(count, {.name = "Caption",
                        .text = t::kRebusesLeft,
                        .at = {-1.75f, 0, 0},
                        .font = ui::Font::Small,
                        .layer = Above(4)});
  ui::Label done = ui::MakeLabel(opened, {.name = "AllDone",
                                          .text = "✓",
                                          .at = {kTextX + 1.55f, -0.55f, -0.01f},
                                          .font = ui::Font::Button,
                                          .paint = ui::Role::TextLight,
                                          .layer = Above(4)});
  ui::MakeLabel(done, {.name = "Caption",
                       .text = t::kBoxDone,
                       .at = {-1.6f, 0, 0},
                       .font = ui::Font::Small,
                       .paint = ui::Role::Text,
                       .layer = Above(4)});
  look->allLevelsDone = done;

  // The locked look: the preview dimmed under a lock, and the chains.
  GameObject* closed = ui::MakeGroup(&root, "Closed", {0, 0, -0.02f});
  look->boxClosed = closed;
  // Has the slot's size and lies above the picture's layer; at 0.75 alpha the picture still shows
  // through. The chains come one step above it and the lock two.
  ui::MakePanel(closed, {.name = "Dim",
                         .at = {kPreviewX, 0, -0.02f},
                         .size = {kBoxPreviewSide + 0.14f, kBoxPreviewSide + 0.14f},
                         .paint = ui::colors::kLocked.WithAlpha(0.75f),
                         .radius = ui::sizes::kRadius,
                         .layer = Above(5)});
  ui::MakeLabel(
      closed,
      {.name = "LockIcon", .text = "🔒", .at = {kPreviewX, 0, -0.04f}, .size = 0.9f, .layer = Above(7)});
  ui::MakeLabel(closed, {.name = "Caption",
                         .text = t::kBoxLocked,
                         .at = {kTextX, -0.55f, 0},
                         .font = ui::Font::Body,
                         .paint = ui::Role::Locked,
                         .layer = Above(4)});
  closed->SetActive(false);
  // The chains hang from the entry and not from Closed, so hiding Closed leaves them as they are;
  // they must be switched separately.
  MakeChains(&root, look);

  // Playing the state calls PlayUnlock with this Animator, whose object is the entry to animate.
  auto* animator = root.AddComponent<engine::Animator>();
  animator->AddState("Unlock", kUnlockLength, PlayUnlock);
}

}  // namespace

// Only stores the builder under the name, so this has to run before an entry is made from "Box".
void RegisterBoxTemplate() {
  engine::Templates::Register("Box", BuildBoxEntry);
}

BoxListParts BuildBoxList(GameObject* root) {
  constexpr float kTop = 4.2f;
  constexpr float kBottom = -6.4f;
  BoxListParts parts;
  parts.allBoxes = ui::MakeGroup(root, "AllBoxes");
  parts.masks = ui::MakeGroup(parts.allBoxes, "Masks");
  // Spans y 4.2 to 5.3, so its lower edge meets the top of the scrolling area. Its Bar band lies
  // over the entries' Scene band and hides those scrolled past the top; moving kTop means moving
  // this too.
  ui::MakeFlat(parts.masks, {.name = "TitleMask",
                             .at = {0, 4.75f, -0.5f},
                             .size = {7.2f, 1.1f},
                             .paint = ui::Role::Sky,
                             .layer = {ui::Band::Bar, 0}});
  ui::MakeLabel(parts.masks, {.name = "Title",
                              .text = t::kTitle,
                              .at = {0, 4.72f, -0.6f},
                              .font = ui::Font::Title,
                              .paint = ui::Role::PrimaryDark,
                              .layer = {ui::Band::Bar, 1}});
  // The height is 4.2 + 6.4 = 10.6 and the area's centre is at -1.1. The content's origin is put
  // 5.3 above that centre, at the viewport's top edge, so entries are laid out downwards from y =
  // 0.
  const float height = kTop - kBottom;
  GameObject* area = ui::MakeGroup(parts.allBoxes, "ScrollableArea", {0, (kTop + kBottom) / 2, 0});
  parts.scroll = area->AddComponent<engine::ScrollRect>();
  parts.scroll->vertical = true;
  parts.scroll->horizontal = false;
  parts.scroll->viewportSize = {7.2f, height};
  parts.container = ui::MakeGroup(area, "Content", {0, height / 2, 0});
  // The content starts exactly as tall as the viewport; a longer list needs a larger content size
  // to scroll.
  parts.scroll->SetContent(&parts.container->transform(), {7.2f, height});
  parts.boxContainer = parts.container->AddComponent<BoxContainer>();
  return parts;
}

}  // namespace PictavoNewModeUserPlaymode
