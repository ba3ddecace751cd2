/*
 * Builds the box pages: three full-size areas stacked in depth, and a footer whose buttons depend
 * on which area is open. MakeBoxPages creates the areas from back to front, attaches the
 * components that fill them and gives those their containers and templates. It returns the created
 * parts in one struct, so that the caller can connect the buttons. Rows that make sense only in
 * some states start hidden and wait for other code to show them.
 */
#include "authoring/authoring_scene_parts.h"

#include "authoring/authoring_templates.h"
#include "authoring/authoring_texts.h"
#include "authoring/box_container.h"
#include "authoring/box_data.h"
#include "authoring/box_to_load.h"
#include "authoring/level_to_load.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/text_input.h"
#include "shell/ui/paged_grid.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// The content region between the header and the footer.
constexpr float kAreaTop = 3.78f;
constexpr float kAreaBottom = -3.5f;
// The height is 3.78 - (-3.5) = 7.28 and the centre lies at y = 0.14, so moving either edge keeps
// the backgrounds and their colliders matched to the region.
constexpr engine::Vec2 kAreaSize{7.2f, kAreaTop - kAreaBottom};
constexpr float kAreaCentre = (kAreaTop + kAreaBottom) / 2;

// Orders in this band are shared by the three areas, so each area offsets its contents from its
// own base order.
ui::Layer Scene(int order) {
  return {ui::Band::Scene, order};
}
ui::Layer Bar(int offset = 0) {
  return {ui::Band::Bar, offset};
}

// An area: a group at depth `z` with an opaque background that hides the areas behind it and takes their
// touches, and a paged grid for its buttons.
engine::GameObject* MakeArea(engine::GameObject* parent, const char* name, float z, int order) {
  engine::GameObject* area = ui::MakeGroup(parent, name, {0.f, 0.f, z});
  // A smaller z is nearer the viewer: the background sits at 0.01, behind the area's grid at -0.01
  // and its rows at -0.02.
  const ui::Shape back = ui::MakeFlat(area, {.name = "AreaBG",
                                             .at = {0.f, kAreaCentre, 0.01f},
                                             .size = kAreaSize,
                                             .paint = ui::Role::Sky,
                                             .layer = Scene(order)});
  back.object->AddComponent<engine::BoxCollider>(engine::Vec3(kAreaSize.x, kAreaSize.y, 0.2f));
  return area;
}

ui::PagedGrid* MakeGrid(engine::GameObject* area, const char* name, int columns, int rows, engine::Vec2 cell,
                        engine::Vec2 first) {
  // The grid gets an object of its own, apart from the background and the field rows, because that
  // object is also handed out as the container for the buttons.
  engine::GameObject* holder = ui::MakeGroup(area, name, {0.f, 0.f, -0.01f});
  auto* grid = holder->AddComponent<ui::PagedGrid>();
  grid->columns = columns;
  grid->rows = rows;
  grid->cell = cell;
  grid->firstCell = first;
  return grid;
}

// A field with a tick button on its right (its submit).
struct FieldRow {
  engine::GameObject* row = nullptr;
  engine::TextInput* input = nullptr;
  ui::ButtonParts submit;
};
// The field spans x from -3.4 to 1.3 and the button from 1.5 to 3.5, which leaves a gap of 0.2 and
// keeps the row inside the 7.2 wide area.
FieldRow MakeFieldRow(engine::GameObject* parent, const char* name, float y, const char* placeholder,
                      const char* button, ui::Paint paint, int order) {
  FieldRow parts;
  parts.row = ui::MakeGroup(parent, name, {0.f, y, -0.02f});
  // The limit of 32 equals kMaxWordLetters, so change the two together; a lower limit here would
  // stop valid words from being typed.
  parts.input =
      MakeField(parts.row, "Field", {-1.05f, 0.f, 0.f}, {4.7f, 0.78f}, placeholder, 32, Scene(order)).input;
  // The field uses `order` for its panel and `order + 1` for its text, so the button takes the
  // next free order. Its name derives from the row's: "Try" gives "TryBtn".
  parts.submit = ui::MakeButton(parts.row, {.name = std::string(name) + "Btn",
                                            .label = button,
                                            .at = {2.5f, 0.f, 0.f},
                                            .size = {2.0f, 0.78f},
                                            .paint = paint,
                                            .layer = Scene(order + 2),
                                            .fontSize = rebus::ui::SizeOf(rebus::ui::Font::Small) * 1.15f});
  return parts;
}

ui::ButtonParts FooterButton(engine::GameObject* parent, const char* name, const char* label, float x,
                             float y, float width, ui::Paint paint = ui::Role::Primary) {
  return ui::MakeButton(parent, {.name = name,
                                 .label = label,
                                 .at = {x, y, 0.f},
                                 .size = {width, 0.72f},
                                 .paint = paint,
                                 .layer = Bar(3)});
}

// Fills two rows. Row A holds alternative button sets that occupy the same places, while row B
// keeps the send buttons in view whichever set is active.
void MakeFooter(engine::GameObject* page, BoxPagesParts& parts) {
  using layout::kFooterRowA;
  using layout::kFooterRowB;
  engine::GameObject* footer = ui::MakeGroup(page, "BoxFooter", {0.f, 0.f, layout::kFooterDepth});
  // These buttons stand at x = -2.35 and 0, the same places as those in AuthoringButtons, so only
  // one of the two groups may be active at a time.
  parts.listButtons = ui::MakeGroup(footer, "ListButtons");
  parts.addBox = FooterButton(parts.listButtons, "AddBoxBtn", texts::kAddBox, -2.35f, kFooterRowA, 2.2f);
  parts.refresh = FooterButton(parts.listButtons, "RefreshBtn", texts::kRefresh, 0.f, kFooterRowA, 2.2f,
                               ui::Role::Secondary);

  parts.buttonsBlock = ui::MakeGroup(footer, "AuthoringButtons");
  // BoxButtons and RebusButtons overlap as well, since both put their first button at x = -2.35.
  // Both are left active inside the block, so code that shows the block must also choose between
  // them.
  parts.boxButtons = ui::MakeGroup(parts.buttonsBlock, "BoxButtons");
  parts.addRebus = FooterButton(parts.boxButtons, "AddRebusBtn", texts::kAddRebus, -2.35f, kFooterRowA, 2.2f);
  parts.rebusButtons = ui::MakeGroup(parts.buttonsBlock, "RebusButtons");
  parts.addCard = FooterButton(parts.rebusButtons, "AddCardBtn", texts::kAddCard, -2.35f, kFooterRowA, 2.2f);
  parts.pictures = FooterButton(parts.rebusButtons, "PicturesBtn", texts::kChoosePicture, 0.f, kFooterRowA,
                                2.2f, ui::Role::Secondary);
  ui::MakeLabel(parts.rebusButtons, {.name = "DropHint",
                                     .text = texts::kDropHint,
                                     .at = {2.4f, kFooterRowA, 0.f},
                                     .font = ui::Font::Small,
                                     .layer = Bar(3),
                                     .wrapWidth = 2.3f});
  // The page opens on the box list, so ListButtons is the set that starts visible.
  parts.buttonsBlock->SetActive(false);

  // The row hangs on the footer itself, so switching the groups above leaves it alone. Its buttons
  // are 1.78 wide and 1.84 apart, which leaves only 0.06 between them; a longer label has no room
  // to grow into.
  engine::GameObject* send = ui::MakeGroup(footer, "SendRow");
  ui::MakeLabel(send, {.name = "SendLabel",
                       .text = texts::kSend,
                       .at = {-2.8f, kFooterRowB, 0.f},
                       .font = ui::Font::Small,
                       .layer = Bar(3)});
  parts.sendBoxes = FooterButton(send, "SendBoxesBtn", texts::kSendBoxes, -0.98f, kFooterRowB, 1.78f);
  parts.sendRebuses = FooterButton(send, "SendRebusesBtn", texts::kSendRebuses, 0.86f, kFooterRowB, 1.78f);
  parts.sendCards = FooterButton(send, "SendCardsBtn", texts::kSendCards, 2.7f, kFooterRowB, 1.78f);
}

}  // namespace

BoxPagesParts MakeBoxPages(engine::GameObject* parent) {
  BoxPagesParts parts;
  parts.page = ui::MakeGroup(parent, "BoxesPage");

  // The cards of the open rebus, at the back; the rebuses of the open box over them; the box list on top.
  parts.levelArea = MakeArea(parts.page, "LevelArea", -0.1f, kCardsAreaOrder);
  // The component sits on the area object, while the tiles go into the grid object set as its
  // container below.
  parts.levelToLoad = parts.levelArea->AddComponent<LevelToLoad>();
  // Two columns by two rows give four cells, the same as kMaxCardsInRebus. Starting at x = -1.15,
  // half a cell left of the middle, centres the two columns.
  ui::PagedGrid* cards = MakeGrid(parts.levelArea, "Cards", 2, 2, {2.3f, 2.2f}, {-1.15f, 2.62f});
  parts.levelToLoad->cardsContainer = &cards->gameObject();
  parts.levelToLoad->levelTileTemplate = kCardTileTemplate;
  const FieldRow answer = MakeFieldRow(parts.levelArea, "NewAnswer", -1.12f, texts::kNewAnswerPlaceholder,
                                       texts::kSetAnswer, ui::Role::Primary, kCardsAreaOrder + 1);
  parts.newAnswerRow = answer.row;
  parts.newAnswer = answer.input;
  parts.setAnswer = answer.submit;
  // Both field rows start hidden; they lie in the lower part of the area, beneath the card grid.
  parts.newAnswerRow->SetActive(false);
  const FieldRow attempt = MakeFieldRow(parts.levelArea, "Try", -2.0f, texts::kTryPlaceholder, texts::kTry,
                                        ui::Role::Success, kCardsAreaOrder + 1);
  parts.tryRow = attempt.row;
  parts.tryAnswer = attempt.input;
  parts.tryButton = attempt.submit;
  parts.tryRow->SetActive(false);
  // This is the same object as parts.tryRow, so LevelToLoad and the holder of the parts act on one
  // shared active state.
  parts.levelToLoad->inputArea = parts.tryRow;

  // Each area is 0.1 nearer than the one before and has its own base order. Depth and order must
  // rank the areas alike, or what is drawn on top would differ from what lies in front.
  parts.levelsArea = MakeArea(parts.page, "LevelsArea", -0.2f, kRebusAreaOrder);
  parts.boxToLoad = parts.levelsArea->AddComponent<BoxToLoad>();
  // Three columns by three rows match kMaxRebusesInBox, and the columns stand at x = -2.3, 0 and
  // 2.3.
  ui::PagedGrid* rebuses = MakeGrid(parts.levelsArea, "Rebuses", 3, 3, {2.3f, 2.15f}, {-2.3f, 2.65f});
  parts.boxToLoad->levelsContainer = &rebuses->gameObject();

  parts.boxArea = MakeArea(parts.page, "BoxArea", -0.3f, kBoxAreaOrder);
  parts.boxGrid = MakeGrid(parts.boxArea, "Boxes", 2, 4, {3.5f, 1.62f}, {-1.75f, 2.95f});
  // BoxData and BoxContainer share the grid's object, so the list's data, its buttons and their
  // layout live together.
  engine::GameObject* list = &parts.boxGrid->gameObject();
  parts.boxData = list->AddComponent<BoxData>();
  // Switched off as soon as it is added, and nothing in this function turns it on; it stays off
  // until a holder of parts.boxData enables it.
  parts.boxData->SetEnabled(false);
  parts.container = list->AddComponent<BoxContainer>();
  parts.container->boxDefault = kBoxButtonTemplate;
  parts.container->levelDefault = kRebusButtonTemplate;
  parts.container->boxDefaultSprite = kBoxSprite;

  // The four grid rows end near y = -2.72 (2.95 - 3 × 1.62 - 0.81). The page buttons reach up to
  // -2.82, so they clear the grid and stay above the area's bottom at -3.5.
  parts.pageRow = ui::MakeGroup(parts.boxArea, "PageRow", {0.f, -3.12f, -0.02f});
  parts.previousPage = ui::MakeIconButton(parts.pageRow, {.name = "PrevPageBtn",
                                                          .icon = "◀",
                                                          .at = {-1.5f, 0.f, 0.f},
                                                          .diameter = 0.6f,
                                                          .layer = Scene(kBoxAreaOrder + 2)});
  parts.pageLabel = ui::MakeLabel(parts.pageRow, {.name = "PageLabel",
                                                  .at = {0.f, 0.f, 0.f},
                                                  .font = ui::Font::Body,
                                                  .layer = Scene(kBoxAreaOrder + 2)});
  parts.nextPage = ui::MakeIconButton(parts.pageRow, {.name = "NextPageBtn",
                                                      .icon = "▶",
                                                      .at = {1.5f, 0.f, 0.f},
                                                      .diameter = 0.6f,
                                                      .layer = Scene(kBoxAreaOrder + 2)});
  // A list that fits on one page needs no paging, so the row starts hidden.
  parts.pageRow->SetActive(false);

  MakeFooter(parts.page, parts);
  return parts;
}

}  // namespace PictavoNewMode
