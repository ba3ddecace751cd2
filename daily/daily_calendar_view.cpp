/*
 * Builds the calendar screen's objects and returns the handles in a CalendarView.
 * BuildCalendarView registers the day-cell template first, then lays out the screen from top to
 * bottom, deriving the card, legend and brain positions from the grid's first row and pitch. Two
 * scales meet here: the screen is laid out in world units, while cells live in a grid scaled by
 * kGridScale, so sizes inside a cell are multiplied by kCell to cancel that scale.
 */
#include "daily/daily_calendar_view.h"

#include <string>

#include "daily/calendar_date_item.h"
#include "daily/daily_art.h"
#include "daily/daily_texts.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"

namespace rebus::daily {
namespace {

namespace t = daily_texts;
using engine::GameObject;

// The grid's scale: one unit of the template's parent is this many world units, so the calendar's cell
// steps (46 and 47 units) give a pitch of about 0.88 × 0.9.
constexpr float kGridScale = 0.0192f;
// About 52.08. A tile of 0.8 world units becomes 0.8 × 52.08 ≈ 41.7 grid units, which the grid's
// scale brings back to 0.8.
constexpr float kCell = 1.f / kGridScale;  // world units in the grid's own units
constexpr float kColumnStep = 46.f;
constexpr float kRowStep = 47.f;
constexpr float kFirstRowY = 2.05f;
constexpr float kTileSize = 0.8f;

// Cell parts start at order 3 of the scene band, above the card at order 1. Higher offsets are
// drawn later, so the number (3) and the state mark (4) stay above the tile, icon and ring.
ui::Layer Cell(int offset) {
  return {ui::Band::Scene, 3 + offset};
}

// One day cell: a tile, the chosen frame, the state icon, today's ring, the number and the state mark.
void BuildCell(GameObject& root) {
  // The touch area of 0.86 is just under the column pitch of 0.8832, so neighbouring cells do not
  // overlap. The depth is not multiplied by kCell because the grid's z scale is 1.
  root.AddComponent<engine::BoxCollider>(engine::Vec3(0.86f * kCell, 0.86f * kCell, 0.2f));
  root.AddComponent<engine::Button>();
  auto* cell = root.AddComponent<CalendarDateItem>();
  // Order counts here: the icons are listed by state, with tried at index 0 and done at index 1.
  cell->spriteNames = {kTriedIcon, kDoneIcon, kMissedIcon, kIdleIcon};
  ui::MakePanel(&root, {.name = "Tile",
                        .size = {kTileSize * kCell, kTileSize * kCell},
                        .paint = ui::Role::Surface,
                        .radius = 0.18f * kCell,
                        .layer = Cell(0)});
  // Makes a hidden square picture centred in the cell, with its size given in world units. The
  // object starts inactive and without a sprite name, so whoever shows it must also have set the
  // picture.
  auto sprite = [&](const char* name, float size, int layer) {
    GameObject* object = ui::MakeGroup(&root, name, {0, 0, -0.01f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->size = {size * kCell, size * kCell};
    renderer->sortingOrder = ui::OrderOf(Cell(layer));
    object->SetActive(false);
    return renderer;
  };
  cell->activeSprite = sprite("Frame", kTileSize, 1);
  cell->doneMissedSprite = sprite("Icon", 0.64f, 1);
  engine::SpriteRenderer* ring = sprite("Today", 0.9f, 2);
  // The ring's picture never varies, so it is set once here, and todayMark keeps the object that
  // is switched on or off. The frame and the icon get no picture in this function.
  ring->sprite = kTodayRing;
  cell->todayMark = &ring->gameObject();
  cell->dayText =
      ui::MakeLabel(
          &root, {.name = "Day", .at = {0, 0.02f * kCell, -0.02f}, .size = 0.36f * kCell, .layer = Cell(3)})
          .text;
  cell->stateMark = ui::MakeLabel(&root, {.name = "Mark",
                                          .at = {0.27f * kCell, -0.26f * kCell, -0.03f},
                                          .size = 0.22f * kCell,
                                          .layer = Cell(4)})
                        .text;
  cell->stateMark->gameObject().SetActive(false);
}

// One entry of the legend: the state's mark in its colour and its name.
void LegendEntry(GameObject* parent, const char* name, float x, const std::string& mark, engine::Color colour,
                 const char* text) {
  GameObject* entry = ui::MakeGroup(parent, name, {x, 0, 0});
  ui::MakeLabel(entry, {.name = "Mark", .text = mark, .font = ui::Font::Body, .paint = colour});
  engine::TextMesh* label =
      ui::MakeLabel(entry, {.name = "Text", .text = text, .at = {0.22f, 0, 0}, .font = ui::Font::Small}).text;
  // Left alignment makes the name start 0.22 from its mark whatever its length; centred text would
  // run back over the mark.
  label->alignment = engine::TextAlignment::Left;
}

}  // namespace

void RegisterCalendarCellTemplate() {
  RegisterDailySprites();
  // Registration happens only when the name is absent, so building the screen repeatedly keeps the
  // first template.
  if (!engine::Templates::Has("CalendarDateItem")) engine::Templates::Register("CalendarDateItem", BuildCell);
}

CalendarView BuildCalendarView(GameObject* parent) {
  // Must come before the Instantiate call below, which looks the cell template up by name.
  RegisterCalendarCellTemplate();
  CalendarView view;
  view.screen = ui::MakeGroup(parent, "CalendarScreen");

  // The introductory text, typed once a daily rebus has been solved.
  view.intro = ui::MakeGroup(view.screen, "CalendarText", {0, 4.62f, 0});
  view.introTitle =
      ui::MakeLabel(view.intro, {.name = "Title", .font = ui::Font::Heading, .paint = ui::Role::PrimaryDark});
  view.introSubtitle =
      ui::MakeLabel(view.intro, {.name = "Subtitle", .at = {0, -0.5f, 0}, .font = ui::Font::Small});

  // The month title between its buttons.
  GameObject* month = ui::MakeGroup(view.screen, "Month", {0, 3.45f, 0});
  view.yearText = ui::MakeLabel(month, {.name = "YearText", .font = ui::Font::Heading});
  view.monthPrev = ui::MakeIconButton(month, {.name = "MonthPrev", .icon = "‹", .at = {-2.85f, 0, 0}});
  view.monthNext = ui::MakeIconButton(month, {.name = "MonthNext", .icon = "›", .at = {2.85f, 0, 0}});

  // The grid's card, the weekdays and the cells.
  const float pitchX = kColumnStep * kGridScale;
  // The pitches in world units: 46 × 0.0192 = 0.8832 across and 47 × 0.0192 = 0.9024 down.
  const float pitchY = kRowStep * kGridScale;
  // Six rows have five steps between them, so the last row's centre is at 2.05 − 5 × 0.9024 =
  // −2.462. With the margins below, the card reaches from 3.0 down to −3.012, and the legend and
  // the brain hang from that lower edge. Changing the row step or the first row moves them too,
  // but not the Play button.
  const float gridBottom = kFirstRowY - 5 * pitchY;
  const float cardTop = kFirstRowY + 0.95f;
  const float cardBottom = gridBottom - 0.55f;
  view.panel = ui::MakePanel(view.screen, {.name = "CalendarPanel",
                                           .at = {0, (cardTop + cardBottom) / 2, 0.01f},
                                           .size = {6.9f, cardTop - cardBottom},
                                           .paint = ui::Role::Cream,
                                           .layer = {ui::Band::Scene, 1}});
  // The labels sit on the screen rather than in the scaled grid, so they use pitchX directly.
  // Column 0 lands at −3 × 0.8832 = −2.6496, the same x as the first cell; both must change
  // together.
  GameObject* weekdays = ui::MakeGroup(view.screen, "Weekdays", {0, kFirstRowY + 0.62f, 0});
  for (int column = 0; column < 7; ++column) {
    ui::MakeLabel(weekdays, {.name = t::kWeekdays[column],
                             .text = t::kWeekdays[column],
                             .at = {(column - 3) * pitchX, 0, 0},
                             .font = ui::Font::Small,
                             .paint = column >= 5 ? ui::Role::Danger : ui::Role::Text,
                             .layer = {ui::Band::Scene, 3}});
  }
  // The grid is a child of the card, so the card's own y is subtracted to keep the first row at
  // 2.05 on the screen. The card's centre is at −0.006, which gives a local y of 2.056.
  GameObject* grid = ui::MakeGroup(
      view.panel, "Grid", {-3 * pitchX, kFirstRowY - view.panel->transform().localPosition().y, -0.02f});
  grid->transform().SetLocalScale({kGridScale, kGridScale, 1});
  // Only the top-left cell is made here. The steps go back in grid units for placing the others:
  // six column steps are 276 units, or 5.2992 in world units, which ends under the seventh
  // weekday. If no cell could be made, firstCell is null and the caller has to allow for it.
  GameObject* first = engine::Instantiate("CalendarDateItem", grid);
  view.firstCell = first ? first->GetComponent<CalendarDateItem>() : nullptr;
  view.columnStep = kColumnStep;
  view.rowStep = kRowStep;

  // What the marks mean: each state has a colour and a mark of its own.
  GameObject* legend = ui::MakeGroup(view.screen, "Legend", {0, cardBottom - 0.4f, 0});
  LegendEntry(legend, "Done", -3.05f, "✓", ui::colors::kLeaf, t::kLegendDone);
  LegendEntry(legend, "Tried", -1.45f, "✎", ui::colors::kPrimaryDark, t::kLegendTried);
  LegendEntry(legend, "Missed", 0.1f, "✗", ui::colors::kLocked, t::kLegendMissed);
  LegendEntry(legend, "Idle", 1.95f, "★", ui::colors::kViolet, t::kLegendIdle);

  // The brain speaks about the chosen day; the Play button opens its rebus.
  view.brain = ui::MakeGroup(view.screen, "Brain", {0, cardBottom - 1.25f, 0});
  ui::MakeLabel(view.brain, {.name = "Face", .text = "🧠", .at = {-3.0f, 0, 0}, .size = 0.7f});
  view.brainText = ui::MakeLabel(view.brain, {.name = "BrainText",
                                              .at = {0.35f, 0, 0},
                                              .font = ui::Font::Small,
                                              .layer = {ui::Band::Scene, 2},
                                              .wrapWidth = 5.6f});
  view.play = ui::MakeButton(view.screen, {.name = "Play", .label = t::kPlay, .at = {0, -5.55f, 0}});
  // Play and the hint share one position, so only one of them may be visible at a time. The screen
  // starts with no day chosen, hence with the hint.
  view.play->SetActive(false);
  view.chooseHint = ui::MakeLabel(view.screen, {.name = "ChooseDay",
                                                .text = t::kChooseDay,
                                                .at = {0, -5.55f, 0},
                                                .font = ui::Font::Small,
                                                .paint = ui::Role::Locked,
                                                .wrapWidth = 6.4f});
  return view;
}

}  // namespace rebus::daily
