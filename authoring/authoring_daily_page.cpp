/*
 * Lays out the daily-rebus page: word, prize and date rows, a picture frame with the login state
 * beside it, and a footer with two buttons. The DailyForm component is added first, and the
 * fields, check lines and preview are stored in it as they are made. The buttons go back to the
 * caller in the parts, because nothing is connected to them here.
 */
#include "authoring/authoring_scene_parts.h"

#include "authoring/authoring_texts.h"
#include "authoring/daily_form.h"
#include "authoring/fit_picture.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

constexpr float kLabelX = -2.78f;
// Matches the centre of the word field, so the check lines stand under the fields and not under
// their labels.
constexpr float kCheckX = 0.75f;
// Used for both the sprite and the box it must fit in, so the two cannot drift apart.
constexpr engine::Vec2 kPicture{2.5f, 2.5f};

ui::Layer Scene(int order) {
  return {ui::Band::Scene, order};
}

void FieldLabel(engine::GameObject* page, const char* name, const char* text, float y) {
  ui::MakeLabel(
      page, {.name = name, .text = text, .at = {kLabelX, y, 0.f}, .font = ui::Font::Body, .layer = Scene(2)});
}

// Made without text, since there is nothing to report yet; the form receives the text mesh and not
// the whole label. Each check line stands 0.52 below its field's centre, which clears the field's
// half height of 0.375.
engine::TextMesh* Check(engine::GameObject* page, const char* name, float y) {
  return ui::MakeLabel(page, {.name = name,
                              .at = {kCheckX, y, 0.f},
                              .font = ui::Font::Small,
                              .paint = ui::Role::Locked,
                              .layer = Scene(2),
                              .wrapWidth = 5.0f})
      .text;
}

ui::ButtonParts Stepper(engine::GameObject* page, const char* name, const char* icon, float x, float y) {
  return ui::MakeIconButton(
      page, {.name = name, .icon = icon, .at = {x, y, 0.f}, .diameter = 0.72f, .layer = Scene(3)});
}

}  // namespace

DailyPageParts MakeDailyPage(engine::GameObject* parent) {
  DailyPageParts parts;
  // The page's own depth of -0.3 applies to all its children; the footer has to compensate for it
  // below.
  parts.page = ui::MakeGroup(parent, "DailyPage", {0.f, 0.f, -0.3f});
  parts.form = parts.page->AddComponent<DailyForm>();

  FieldLabel(parts.page, "WordLabel", texts::kWord, 3.3f);
  // The limit of 32 equals kMaxWordLetters and must follow it. The three fields differ in width
  // but share a left edge at x = -1.75, here 0.75 - 2.5.
  parts.form->word = MakeField(parts.page, "Word", {0.75f, 3.3f, 0.f}, {5.0f, 0.75f}, "", 32, Scene(1)).input;
  parts.form->wordCheck = Check(parts.page, "WordCheck", 2.78f);

  FieldLabel(parts.page, "PrizeLabel", texts::kPrize, 2.05f);
  // Six characters cap the prize at 999999 when only digits are typed. The field ends at x = 0.75,
  // and the first step button begins at 0.99.
  parts.form->prize =
      MakeField(parts.page, "Prize", {-0.5f, 2.05f, 0.f}, {2.5f, 0.75f}, "", 6, Scene(1)).input;
  parts.prizeDown = Stepper(parts.page, "PrizeDownBtn", "−", 1.35f, 2.05f);
  parts.prizeUp = Stepper(parts.page, "PrizeUpBtn", "+", 2.3f, 2.05f);
  parts.form->prizeCheck = Check(parts.page, "PrizeCheck", 1.53f);

  FieldLabel(parts.page, "DateLabel", texts::kDate, 0.8f);
  // Ten characters are exactly the length of a "yyyy-MM-dd" date such as "2021-04-19"; a shorter
  // limit would cut off the day.
  parts.form->date =
      MakeField(parts.page, "Date", {-0.35f, 0.8f, 0.f}, {2.8f, 0.75f}, "", 10, Scene(1)).input;
  parts.dateDown = Stepper(parts.page, "DateDownBtn", "◀", 1.65f, 0.8f);
  parts.dateUp = Stepper(parts.page, "DateUpBtn", "▶", 2.6f, 0.8f);
  parts.form->dateCheck = Check(parts.page, "DateCheck", 0.28f);

  // The frame is 2.8 wide around a 2.5 picture, which leaves a border of 0.15 on each side.
  const ui::Shape frame = ui::MakePanel(parts.page, {.name = "PictureFrame",
                                                     .at = {-1.85f, -1.65f, 0.f},
                                                     .size = {2.8f, 2.8f},
                                                     .paint = ui::Role::Surface,
                                                     .layer = Scene(1)});
  engine::GameObject* preview = ui::MakeGroup(frame, "Picture", {0.f, 0.f, -0.01f});
  auto* sprite = preview->AddComponent<engine::SpriteRenderer>();
  sprite->size = kPicture;
  // The sprite renderer takes a plain number, so the layer is converted; order 2 puts the picture
  // over the frame at 1 and under the "no picture" text at 3.
  sprite->sortingOrder = ui::OrderOf(Scene(2));
  preview->AddComponent<FitPicture>()->box = kPicture;
  parts.form->preview = sprite;
  // Kept as an object, not as a text mesh, so the form can switch the whole notice on or off.
  parts.form->noPicture = ui::MakeLabel(frame, {.name = "NoPicture",
                                                .text = texts::kNoPicture,
                                                .at = {0.f, 0.f, -0.02f},
                                                .font = ui::Font::Small,
                                                .paint = ui::Role::Locked,
                                                .layer = Scene(3)})
                              .object;
  // With a wrap width of 3.3 centred on x = 1.75, the text stays between 0.1 and 3.4, clear of the
  // frame's right edge at -0.45.
  parts.form->loginState = ui::MakeLabel(parts.page, {.name = "LoginState",
                                                      .at = {1.75f, -1.1f, 0.f},
                                                      .font = ui::Font::Small,
                                                      .layer = Scene(2),
                                                      .wrapWidth = 3.3f})
                               .text;
  ui::MakeLabel(parts.page, {.name = "DropHint",
                             .text = texts::kDropHint,
                             .at = {1.75f, -2.4f, 0.f},
                             .font = ui::Font::Small,
                             .paint = ui::Role::PrimaryDark,
                             .layer = Scene(2),
                             .wrapWidth = 3.3f});

  // Adding 0.3 cancels the page's depth of -0.3, so the footer ends up at kFooterDepth relative to
  // the page's parent. Change both values together.
  engine::GameObject* footer =
      ui::MakeGroup(parts.page, "DailyFooter", {0.f, 0.f, layout::kFooterDepth + 0.3f});
  parts.pictures = ui::MakeButton(footer, {.name = "DailyPicturesBtn",
                                           .label = texts::kChoosePicture,
                                           .at = {-2.35f, layout::kFooterRowA, 0.f},
                                           .size = {2.2f, 0.72f},
                                           .paint = ui::Role::Secondary,
                                           .layer = {ui::Band::Bar, 3}});
  // The button spans x from -1.15 to 3.45, while the picture button ends at -1.25, so just 0.1
  // separates them.
  parts.upload = ui::MakeButton(footer, {.name = "UploadDailyBtn",
                                         .label = texts::kUploadDaily,
                                         .at = {1.15f, layout::kFooterRowA, 0.f},
                                         .size = {4.6f, 0.72f},
                                         .layer = {ui::Band::Bar, 3}});
  return parts;
}

}  // namespace PictavoNewMode
