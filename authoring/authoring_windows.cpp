/*
 * Builds the tool's three windows under one parent: the administrator login, the picture list and
 * the question asked on leaving. MakeWindows passes one WindowsParts through three builders, and
 * each fills in its own members. The login and picture windows also get a component that works on
 * the labels and buttons made here. Handlers reach a dialog or list through a weak reference and
 * do nothing once it is gone. The login buttons and the leave button get no action here; they are
 * reached through the returned parts.
 */
#include "authoring/authoring_scene_parts.h"

#include "authoring/authoring_texts.h"
#include "authoring/fit_picture.h"
#include "authoring/login_window.h"
#include "authoring/picture_list.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui/dialog.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// Offsets within the dialog band used below: 1 for labels, 2 for buttons, 3 for what must show
// above a button, such as a thumbnail or the corner cross.
ui::Layer Dialog(int offset) {
  return {ui::Band::Dialog, offset};
}

// A round "×" in a window's top right corner that closes it.
ui::ButtonParts CloseCorner(const ui::DialogParts& window, engine::Vec2 size) {
  engine::Weak<ui::Dialog> dialog(window.dialog);
  // Positions count from the window's centre, so the cross sits half a unit in from the top and
  // right edges: a 6.4 by 7.0 window puts it at 2.7, 3.0.
  return ui::MakeIconButton(window, {.name = "CloseBtn",
                                     .icon = texts::kClose,
                                     .at = {size.x / 2 - 0.5f, size.y / 2 - 0.5f, -0.1f},
                                     .diameter = 0.7f,
                                     .paint = ui::Role::Danger,
                                     .layer = Dialog(3),
                                     .onClick = [dialog] {
                                       // Runs the window's own back action instead of closing the
                                       // dialog directly. onBack is read at the moment of the
                                       // click, so it must be set by then; both callers set it
                                       // before making the corner.
                                       if (ui::Dialog* d = dialog.Get()) d->onBack();
                                     }});
}

void MakeLogin(engine::GameObject* parent, WindowsParts& parts) {
  // Used for both the dialog and its corner cross, so a resized window keeps the cross in its
  // corner.
  constexpr engine::Vec2 kSize{6.4f, 7.0f};
  parts.login = ui::MakeDialog(
      parent,
      {.name = "LoginWin",
       .position = engine::Vec3{0.f, 0.6f, ui::DepthOf(ui::Band::Dialog)},
       .size = kSize,
       .title = texts::kLoginTitle,
       .bodyY = 1.45f,
       .bodyWrap = 5.8f,
       .buttons = {{.name = "PasswordLoginBtn", .label = texts::kLoginWithPassword, .size = {5.2f, 0.9f}},
                   {.name = "CodeLoginBtn",
                    .label = texts::kLoginWithCode,
                    .paint = ui::Role::Secondary,
                    .size = {5.2f, 0.9f}},
                   {.name = "CreateAccountBtn",
                    .label = texts::kCreateAccount,
                    .paint = ui::Role::Secondary,
                    .size = {5.2f, 0.9f}}},
       .firstButtonY = -0.75f,
       .buttonStep = 1.1f,
       .backdrop = true});
  // The handler is stored in the dialog itself, so it refers back to it weakly and does not count
  // as an owner.
  engine::Weak<ui::Dialog> dialog(parts.login.dialog);
  parts.login.dialog->onBack = [dialog] {
    if (ui::Dialog* d = dialog.Get()) d->Close();
  };
  parts.loginClose = CloseCorner(parts.login, kSize);
  parts.loginWindow = parts.login.root->AddComponent<LoginWindow>();
  // The dialog is made without body text; its body label becomes the line in which LoginWindow
  // shows its state.
  parts.loginWindow->state = parts.login.body.text;
}

void MakePictures(engine::GameObject* parent, WindowsParts& parts) {
  constexpr engine::Vec2 kSize{6.8f, 10.6f};
  parts.pictures = ui::MakeDialog(
      parent, {.name = "PicturesWin",
               .size = kSize,
               .title = texts::kPicturesTitle,
               .titleY = 4.7f,
               .buttons = {{.name = "ClosePicturesBtn", .label = "Закрыть", .paint = ui::Role::Secondary}},
               .firstButtonY = -4.65f,
               .backdrop = true});
  engine::GameObject* window = parts.pictures;
  auto* list = window->AddComponent<PictureList>();
  parts.pictureList = list;
  engine::Weak<PictureList> weak(list);
  // One closure serves the back action, the bottom button and, through onBack, the corner cross.
  // They end in PictureList::Close, not Dialog::Close, so a further way out should use this
  // closure too.
  auto close = [weak] {
    if (PictureList* l = weak.Get()) l->Close();
  };
  parts.pictures.dialog->onBack = close;
  // Index 0 is the single button listed for this dialog above; a button inserted before it would
  // receive this handler instead.
  parts.pictures.buttons[0].button->onClick.Subscribe(close);
  CloseCorner(parts.pictures, kSize);
  list->subtitle = ui::MakeLabel(window, {.name = "Subtitle",
                                          .at = {0.f, 4.1f, -0.05f},
                                          .font = ui::Font::Small,
                                          .paint = ui::Role::PrimaryDark,
                                          .layer = Dialog(1)})
                       .text;
  // Rows start at 3.3 and go down by 1.08, which leaves a gap of 0.13 between buttons 0.95 high.
  // Row 5 is centred at -2.1 and ends at -2.575, above the page buttons, whose tops are at -2.85.
  // A row 6 at -3.18 would lie on top of them, so more slots need a new layout.
  for (int i = 0; i < PictureList::kSlots; ++i) {
    const float y = 3.3f - 1.08f * static_cast<float>(i);
    ui::ButtonParts button = ui::MakeButton(window, {.name = "File_" + std::to_string(i),
                                                     .label = "",
                                                     .at = {0.f, y, -0.1f},
                                                     .size = {6.0f, 0.95f},
                                                     .paint = ui::Role::Surface,
                                                     .layer = Dialog(2),
                                                     .fontSize = ui::SizeOf(ui::Font::Body)});
    button.label->color = ui::ColorOf(ui::Role::Text);
    // Shifts the caption right to leave room for the thumbnail, which covers -2.9 to -2.1 of a
    // button reaching from -3 to 3.
    button.label->gameObject().transform().SetLocalPosition({0.45f, 0.02f, -0.01f});
    // The row index is copied into the handler, so each button reports its own row.
    button.button->onClick.Subscribe([weak, i] {
      if (PictureList* l = weak.Get()) l->Choose(i);
    });
    engine::GameObject* thumb = ui::MakeGroup(button, "Thumbnail", {-2.5f, 0.f, -0.01f});
    auto* sprite = thumb->AddComponent<engine::SpriteRenderer>();
    // The same 0.8 square is given to FitPicture below; change both together.
    sprite->size = {0.8f, 0.8f};
    sprite->sortingOrder = ui::OrderOf(Dialog(3));
    thumb->AddComponent<FitPicture>()->box = {0.8f, 0.8f};
    // Slots are added in row order, so a slot's index equals the number its button passes to
    // Choose.
    list->slots.push_back({button.object, button.label, sprite});
  }
  list->previous = ui::MakeIconButton(window, {.name = "PrevFilesBtn",
                                               .icon = "◀",
                                               .at = {-1.5f, -3.2f, -0.1f},
                                               .diameter = 0.7f,
                                               .layer = Dialog(2),
                                               .onClick =
                                                   [weak] {
                                                     if (PictureList* l = weak.Get()) l->PreviousPage();
                                                   }})
                       .object;
  list->pageLabel =
      ui::MakeLabel(window, {.name = "FilesPage", .at = {0.f, -3.2f, -0.05f}, .layer = Dialog(1)}).text;
  list->next = ui::MakeIconButton(window, {.name = "NextFilesBtn",
                                           .icon = "▶",
                                           .at = {1.5f, -3.2f, -0.1f},
                                           .diameter = 0.7f,
                                           .layer = Dialog(2),
                                           .onClick =
                                               [weak] {
                                                 if (PictureList* l = weak.Get()) l->NextPage();
                                               }})
                   .object;
  list->message = ui::MakeLabel(window, {.name = "Message",
                                         .at = {0.f, -3.92f, -0.05f},
                                         .font = ui::Font::Small,
                                         .layer = Dialog(1),
                                         .wrapWidth = 6.2f})
                      .text;
}

// The stay button closes the window by itself through its closes flag, while the leave button is
// given no such flag. The body starts as the plain question without counts.
void MakeLeave(engine::GameObject* parent, WindowsParts& parts) {
  parts.leave = ui::MakeDialog(
      parent,
      {.name = "LeaveWin",
       .size = {6.2f, 4.2f},
       .layer = {ui::Band::PopUp},
       .body = texts::kLeaveQuestion,
       .bodyY = 1.0f,
       .bodyWrap = 5.6f,
       .buttons = {{.name = "LeaveBtn", .label = texts::kLeave, .paint = ui::Role::Danger},
                   {.name = "StayBtn", .label = texts::kStay, .paint = ui::Role::Secondary, .closes = true}},
       .backdrop = true});
}

}  // namespace

WindowsParts MakeWindows(engine::GameObject* parent) {
  WindowsParts parts;
  MakeLogin(parent, parts);
  MakePictures(parent, parts);
  MakeLeave(parent, parts);
  return parts;
}

}  // namespace PictavoNewMode
