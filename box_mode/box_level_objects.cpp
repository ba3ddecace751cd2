/*
 * Builds in code the objects of an opened box and of an opened level. RegisterLevelTemplates ties
 * three builders to names, for the thumbnail, the page and the card, while BuildBoxView and
 * BuildLevelView make the surrounding screens and return pointers to the parts that are filled and
 * switched later. CardPlaces and ThumbnailPlaces only compute positions. The builders leave titles
 * and pictures empty and start parts that depend on progress switched off.
 */
#include "box_mode/box_level_objects.h"

#include "box_mode/box_list_objects.h"
#include "box_mode/box_marks_row.h"
#include "box_mode/box_rules.h"
#include "box_mode/box_texts.h"
#include "box_mode/box_to_load.h"
#include "box_mode/hint3_amount_of_letters.h"
#include "box_mode/level_tile_image.h"
#include "box_mode/level_to_load.h"
#include "box_mode/snap_level_in_box.h"
#include "box_mode/star_burst.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {
namespace {

namespace ui = rebus::ui;
namespace t = rebus::box_texts;
using engine::GameObject;
using engine::Vec3;

// The window reaches 2.95 units either side of this height, from 4.8 down to -1.1. The title at
// 4.7 and the hint at -1.05 overlap its edges, and their z of -0.2 puts them ahead of the content
// at -0.1.
constexpr float kPagesY = 1.85f;
// Shared by the scroll's viewport, its collider and the first content size, which keeps the three
// equal.
constexpr engine::Vec2 kPagesViewport{7.2f, 5.9f};

// Grid orders the parts of pages, cards and the level view, Scene those of thumbnails and the
// box's headings. Within a card or a thumbnail z never rises as the offset rises, so the two
// orders agree.
ui::Layer Grid(int offset) {
  return {ui::Band::Grid, offset};
}
ui::Layer Scene(int offset) {
  return {ui::Band::Scene, offset};
}

// A picture drawn over `side` units (the box pictures are 512 px at 50 px a unit).
engine::SpriteRenderer* MakePicture(GameObject* parent, float side, ui::Layer layer, float z) {
  // The scale sits on a holder of its own, and the renderer is returned without a picture.
  // Whatever is assigned later is drawn at its natural size times this scale, so a picture of
  // other dimensions would not fill the side.
  GameObject* holder = ui::MakeGroup(parent, "Picture", {0, 0, z});
  const float scale = side / kBoxPictureUnits;
  holder->transform().SetLocalScale({scale, scale, 1});
  auto* sprite = holder->AddComponent<engine::SpriteRenderer>();
  sprite->sortingOrder = ui::OrderOf(layer);
  return sprite;
}

// The squares are stacked by size: the green one shows 0.1 all round the rim, the inner one leaves
// 0.07 of the rim visible, and the picture ends 0.05 inside that. The collider covers the rim's
// square, without the green border.
void BuildThumbnail(GameObject& root) {
  auto* level = root.AddComponent<Level>();
  root.AddComponent<engine::BoxCollider>(Vec3{kThumbnailSide, kThumbnailSide, 0.2f});
  level->button = root.AddComponent<engine::Button>();
  const float s = kThumbnailSide;
  level->greenBackground = ui::MakePanel(&root, {.name = "GreenBG",
                                                 .at = {0, 0, 0.01f},
                                                 .size = {s + 0.2f, s + 0.2f},
                                                 .paint = ui::Role::Success,
                                                 .layer = Scene(0)});
  // The green square, the paper and the clip all start off, so a new thumbnail does not look
  // solved.
  level->greenBackground->SetActive(false);
  ui::MakePanel(&root, {.name = "Rim",
                        .size = {s, s},
                        .paint = ui::Role::Rim,
                        .radius = ui::sizes::kRadius,
                        .layer = Scene(1)});
  ui::MakePanel(&root, {.name = "Inner",
                        .at = {0, 0, -0.01f},
                        .size = {s - 0.14f, s - 0.14f},
                        .paint = ui::Role::Surface,
                        .radius = ui::sizes::kRadius,
                        .layer = Scene(2)});
  level->picture = MakePicture(&root, s - 0.24f, Scene(3), -0.02f);
  // The radius is half the height, which rounds the ends fully. The text is a child of the paper,
  // so one switch shows or hides both.
  level->paper = ui::MakePanel(&root, {.name = "Paper",
                                       .at = {0, -0.72f, -0.03f},
                                       .size = {1.5f, 0.42f},
                                       .paint = ui::Role::Success,
                                       .radius = 0.21f,
                                       .layer = Scene(4)});
  ui::MakeLabel(level->paper, {.name = "Text",
                               .text = t::kSolved,
                               .at = {0, 0, -0.01f},
                               .font = ui::Font::Small,
                               .paint = ui::Role::TextLight,
                               .layer = Scene(5)});
  level->paper->SetActive(false);
  level->skrepka = ui::MakeLabel(
      &root, {.name = "Skrepka", .text = "📎", .at = {0.72f, 0.78f, -0.03f}, .size = 0.5f, .layer = Scene(5)});
  level->skrepka->SetActive(false);
}

// Makes only the page's solved marks; cards have their own template. The target positions are set
// first because the paper and the clip are created at them, so changing a target also moves the
// place where the part starts.
void BuildPage(GameObject& root) {
  auto* page = root.AddComponent<OpenedLevel>();
  page->paperTargetPos = {2.2f, 2.3f, -0.3f};
  page->skrepkaTargetPos = {2.95f, 2.5f, -0.35f};
  page->paper = ui::MakePanel(&root, {.name = "Paper",
                                      .at = page->paperTargetPos,
                                      .size = {1.9f, 0.5f},
                                      .paint = ui::Role::Success,
                                      .radius = 0.25f,
                                      .layer = Grid(8)});
  ui::MakeLabel(page->paper, {.name = "Text",
                              .text = t::kSolved,
                              .at = {0, 0, -0.01f},
                              .font = ui::Font::Body,
                              .paint = ui::Role::TextLight,
                              .layer = Grid(9)});
  page->paper->SetActive(false);
  page->skrepka = ui::MakeLabel(
      &root, {.name = "Skrepka", .text = "📎", .at = page->skrepkaTargetPos, .size = 0.7f, .layer = Grid(9)});
  page->skrepka->SetActive(false);
}

// A new card shows its lock but has its button off, so it looks locked and cannot be bought with a
// click until lockButton is switched on. The lockPrice field and the price label use the same
// constant and so agree from the start.
void BuildCard(GameObject& root) {
  auto* tile = root.AddComponent<LevelTileImage>();
  tile->lockPrice = kTemplateLockPrice;
  const float s = kCardSide;
  ui::MakePanel(&root, {.name = "Rim",
                        .size = {s + 0.1f, s + 0.1f},
                        .paint = ui::Role::Rim,
                        .radius = ui::sizes::kRadius,
                        .layer = Grid(0)});
  ui::MakePanel(&root, {.name = "Inner",
                        .at = {0, 0, -0.01f},
                        .size = {s - 0.04f, s - 0.04f},
                        .paint = ui::Role::Surface,
                        .radius = ui::sizes::kRadius,
                        .layer = Grid(1)});
  tile->picture = MakePicture(&root, s - 0.2f, Grid(2), -0.02f);

  GameObject* lock = ui::MakeGroup(&root, "LockIcon", {0, 0, -0.03f});
  tile->lockIcon = lock;
  // As large as Inner and one layer above the picture, which is 0.16 smaller, so the panel spans
  // the whole picture.
  tile->lockBackground = ui::MakePanel(lock, {.name = "LockBG",
                                              .size = {s - 0.04f, s - 0.04f},
                                              .paint = LockColor(1),
                                              .radius = ui::sizes::kRadius,
                                              .layer = Grid(3)})
                             .sprite;
  ui::MakeLabel(
      lock, {.name = "LockEmoji", .text = "🔒", .at = {0, 0.35f, -0.01f}, .size = 0.95f, .layer = Grid(4)});
  tile->coinText = ui::MakeLabel(lock, {.name = "Price",
                                        .text = std::to_string(kTemplateLockPrice),
                                        .at = {-0.22f, -0.6f, -0.01f},
                                        .font = ui::Font::Heading,
                                        .paint = ui::Role::TextLight,
                                        .layer = Grid(4)})
                       .text;
  GameObject* coin = ui::MakeGroup(lock, "Coin", {0.42f, -0.6f, -0.01f});
  auto* disc = coin->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.42f));
  disc->size = {0.42f, 0.42f};
  disc->color = ui::colors::kGold;
  disc->sortingOrder = ui::OrderOf(Grid(4));
  tile->coinIcon = coin;
  // Stands in the same row as the price and the coin, so it starts hidden; when it is shown, those
  // two have to be switched off or they overlap.
  tile->freePriceText = ui::MakeLabel(lock, {.name = "Free",
                                             .text = t::kFreeCard,
                                             .at = {0, -0.6f, -0.01f},
                                             .font = ui::Font::Button,
                                             .paint = ui::Role::TextLight,
                                             .layer = Grid(4)});
  tile->freePriceText->SetActive(false);

  // A sibling of LockIcon, not its child, so the two are switched separately. At z -0.05 it lies
  // ahead of the lock's own parts, the nearest of which are at -0.04.
  GameObject* button = ui::MakeGroup(&root, "Lock", {0, 0, -0.05f});
  button->AddComponent<engine::BoxCollider>(Vec3{s, s, 0.2f});
  auto* click = button->AddComponent<engine::Button>();
  // The handler holds a weak reference: if the card component is gone when a click arrives, Get
  // returns null and nothing happens, where a captured raw pointer would dangle.
  engine::Weak<LevelTileImage> weak(tile);
  click->onClick.Subscribe([weak] {
    if (LevelTileImage* card = weak.Get()) card->BuyLock();
  });
  button->SetActive(false);
  tile->lockButton = button;
}

}  // namespace

// Three or more cards stand in two rows and are drawn smaller. CardPlaces uses this factor for its
// spacing but returns positions only, so the caller has to scale the cards by it as well.
float CardScale(int count) {
  return count > 2 ? 0.92f : 1.f;
}

std::vector<Vec3> CardPlaces(int count) {
  const float side = kCardSide * CardScale(count);
  // Columns end up 0.3 apart and rows 0.1. The rim adds 0.05 on each side before scaling, so at
  // 0.92 two rims take 0.092 of the row gap and leave 0.008; a larger scale for the rims would
  // make the rows touch.
  const float half = side / 2 + 0.15f;
  const float top = side / 2 + 0.05f, bottom = -top;
  switch (count) {
    case 1:
      return {{0, 0, 0}};
    case 2:
      return {{-half, 0, 0}, {half, 0, 0}};
    case 3:
      // The third card is centred under the first two.
      return {{-half, top, 0}, {half, top, 0}, {0, bottom, 0}};
    // Also takes zero and negative counts, for which the list is cut to nothing. A count of 5
    // gives the fifth card the same place as the fourth.
    default: {
      std::vector<Vec3> places = {{-half, top, 0}, {half, top, 0}, {-half, bottom, 0}, {half, bottom, 0}};
      // More than four cards keep to the last place's row, shrinking nothing: the rules allow four.
      while (static_cast<int>(places.size()) < count) places.push_back(places.back());
      places.resize(static_cast<size_t>(std::max(count, 0)));
      return places;
    }
  }
}

// Nine places in reading order, so place i is row i / 3, column i % 3: place 5 is row 1, column 2,
// at (2.25, 0.05).
std::vector<Vec3> ThumbnailPlaces() {
  std::vector<Vec3> places;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      places.push_back({(column - 1) * 2.25f, 2.35f - row * 2.3f, 0});
  return places;
}

// Has to run before anything is created by one of these names; the strings are the lookup keys, so
// they must match those used for creating.
void RegisterLevelTemplates() {
  engine::Templates::Register("Level", BuildThumbnail);
  engine::Templates::Register("Full_Level", BuildPage);
  engine::Templates::Register("Card", BuildCard);
}

BoxViewParts BuildBoxView(GameObject* root) {
  BoxViewParts parts;
  parts.openedBox = ui::MakeGroup(root, "OpenedBox", {0, 0, -9});
  // The headings are children of the background and go on and off with it. Their z of -0.5 cancels
  // its 0.5 and brings them back to the plane of the opened box.
  parts.background = ui::MakeFlat(
      parts.openedBox,
      {.name = "BoxBG", .at = {0, 0, 0.5f}, .paint = ui::Role::Cream, .layer = {ui::Band::Background, 3}});
  parts.title = ui::MakeLabel(parts.background, {.name = "BoxTitle",
                                                 .at = {0, 4.25f, -0.5f},
                                                 .font = ui::Font::Title,
                                                 .paint = ui::Role::PrimaryDark,
                                                 .layer = Scene(1)})
                    .text;
  ui::MakeLabel(parts.background,
                {.name = "Subtitle", .text = t::kChooseRebus, .at = {0, 3.65f, -0.5f}, .layer = Scene(1)});
  parts.background->SetActive(false);
  // Hangs on the opened box and not on the background, so switching the background off does not
  // hide the thumbnails.
  parts.levelsParent = ui::MakeGroup(parts.openedBox, "Levels", {0, -0.2f, -0.1f});
  return parts;
}

LevelViewParts BuildLevelView(GameObject* root) {
  LevelViewParts parts;
  // One unit nearer than the opened box at -9, and its background takes offset 4 over that box's
  // 3, so an opened level covers the box behind it.
  parts.view = ui::MakeGroup(root, "OpenedLevel", {0, 0, -10});
  ui::MakeFlat(
      parts.view,
      {.name = "LevelBG", .at = {0, 0, 0.5f}, .paint = ui::Role::Cream, .layer = {ui::Band::Background, 4}});
  parts.title = ui::MakeLabel(parts.view, {.name = "RebusTitle",
                                           .at = {0, 4.7f, -0.2f},
                                           .font = ui::Font::Heading,
                                           .paint = ui::Role::PrimaryDark,
                                           .layer = Grid(6)})
                    .text;
  GameObject* pages = ui::MakeGroup(parts.view, "Pages", {0, kPagesY, 0});
  parts.scroll = pages->AddComponent<engine::ScrollRect>();
  parts.scroll->horizontal = true;
  parts.scroll->vertical = false;
  parts.scroll->viewportSize = kPagesViewport;
  // The collider and, below, the snapper start disabled; each has to be enabled separately once
  // there are pages to move.
  pages->AddComponent<engine::BoxCollider>(Vec3{kPagesViewport.x, kPagesViewport.y, 0.2f})->SetEnabled(false);
  parts.content = ui::MakeGroup(pages, "Content", {0, 0, -0.1f});
  // The content begins exactly one window large, which leaves nothing to scroll; its size has to
  // be set again when more pages are added.
  parts.scroll->SetContent(&parts.content->transform(), kPagesViewport);
  parts.snapper = pages->AddComponent<SnapLevelInBox>();
  parts.snapper->scroll = parts.scroll;
  parts.snapper->pageOffset = 0;
  parts.snapper->SetEnabled(false);

  parts.hint3 = ui::MakeGroup(parts.view, "Hint3", {0, -1.05f, -0.2f});
  ui::Label hint3Text = ui::MakeLabel(parts.hint3, {.name = "HintText",
                                                    .font = ui::Font::Small,
                                                    .paint = ui::Role::PrimaryDark,
                                                    .layer = Grid(6),
                                                    .wrapWidth = 6.8f});
  // Needs both the label and the snapper, so it is set up after them.
  parts.hint3Display = parts.hint3->AddComponent<Hint3AmountOfLetters4CardMode>();
  parts.hint3Display->hintText = hint3Text.text;
  parts.hint3Display->snapper = parts.snapper;
  parts.hint3->SetActive(false);

  GameObject* field = ui::MakeGroup(parts.view, "TextInput", {0, -1.9f, -0.3f});
  parts.field = ui::MakeAnswerField(
      field, {.placeholder = t::kPlaceholder, .nearMiss = t::kNearMiss, .layer = Grid(5)});

  GameObject* marks = ui::MakeGroup(parts.view, "Marks", {0, -3.2f, -0.2f});
  parts.marks = marks->AddComponent<BoxMarksRow>();
  // The component sits on Marks and only its child Row is switched off, so hiding the marks leaves
  // the component itself active.
  parts.marks->container = ui::MakeGroup(marks, "Row");
  parts.marks->container->SetActive(false);

  parts.particles = ui::MakeGroup(parts.view, "SolvedStars", {0, 2.4f, -0.5f});
  parts.particles->AddComponent<StarBurst>()->layer = {ui::Band::Effects};
  parts.particles->SetActive(false);
  // Hides the whole view once it is built. The hint, the marks row and the stars were also
  // switched off one by one, so showing the view does not show them; each needs its own switch.
  parts.view->SetActive(false);
  return parts;
}

}  // namespace PictavoNewModeUserPlaymode
