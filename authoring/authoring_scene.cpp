/*
 * Builds the whole authoring screen in code and connects its parts. The pieces come first:
 * connection components, header, pages, footer and windows, each builder returning a struct of
 * plain pointers. The controllers are then added to the root, their references to each other are
 * filled in by hand, and button clicks are bound last. After that the scene runs by itself: clicks
 * reach the panel or a controller directly, and the panel reads their state back each frame to
 * update the header, footer and buttons.
 */
#include "authoring/authoring_scene.h"

#include "authoring/admin_script.h"
#include "authoring/admin_setup.h"
#include "authoring/authoring_back_key.h"
#include "authoring/authoring_captions.h"
#include "authoring/authoring_panel.h"
#include "authoring/authoring_scene_parts.h"
#include "authoring/authoring_status.h"
#include "authoring/authoring_templates.h"
#include "authoring/authoring_texts.h"
#include "authoring/box_container.h"
#include "authoring/box_data.h"
#include "authoring/box_to_load.h"
#include "authoring/daily_form.h"
#include "authoring/level_to_load.h"
#include "authoring/login_window.h"
#include "authoring/new_data_to_post.h"
#include "authoring/picture_chooser.h"
#include "authoring/picture_list.h"
#include "authoring/post_message.h"
#include "authoring/prepare_level_to_send.h"
#include "authoring/send_level.h"
#include "authoring/stage_changer.h"
#include "authoring/text_verifier.h"
#include "core/answer_normalization.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "shell/ui/dialog.h"
#include "shell/ui/paged_grid.h"
#include "shell/ui/scene_frame.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// The components that hold the tool's connection to the servers, on an object that never hides (hiding
// would stop their requests and the upload queue).
struct Connection {
  // Plain pointers used only while the scene is wired; the components belong to the object they
  // were added to.
  AdminScript* admin = nullptr;
  PostMessage* post = nullptr;
  NewDataToPOST* data = nullptr;
};

Connection MakeConnection(engine::GameObject* root) {
  engine::GameObject* object = ui::MakeGroup(root, "Connection");
  // A braced list is evaluated from left to right, so the components are added in the order of the
  // struct's fields.
  return {object->AddComponent<AdminScript>(), object->AddComponent<PostMessage>(),
          object->AddComponent<NewDataToPOST>()};
}

// The header: back control, title, login, the read-only badge, the tabs and the heading.
struct HeaderParts {
  // The scene builder needs these afterwards to bind clicks and to hand the labels to the panel;
  // the title is not kept because its text does not change.
  ui::ButtonParts back, login, boxesTab, dailyTab;
  ui::Label heading;
  engine::GameObject* readOnly = nullptr;
};

// The group's depth of -0.8 puts it nearer than the footer at -0.5. Within the bar band the
// background has order 0, the controls 2 and the badge's text 3, so each is drawn over what it
// lies on.
HeaderParts MakeHeader(engine::GameObject* root) {
  HeaderParts parts;
  engine::GameObject* header = ui::MakeGroup(root, "Header", {0.f, 0.f, -0.8f});
  const ui::Layer bar{ui::Band::Bar};
  const ui::Layer on{ui::Band::Bar, 2};
  // At height 5.1 and 2.62 tall it reaches from 3.79 to 6.41, just past the upper edge of the 12.8
  // high screen at 6.4. It is also 0.2 wider than the screen, which leaves no gap at the sides.
  ui::MakeFlat(header, {.name = "HeaderBG",
                        .at = {0.f, 5.1f, 0.01f},
                        .size = {7.4f, 2.62f},
                        .paint = ui::Role::Cream,
                        .layer = bar});
  parts.back = ui::MakeIconButton(
      header, {.name = "BackBtn", .icon = "←", .at = {-3.0f, 5.8f, 0.f}, .diameter = 0.8f, .layer = on});
  ui::MakeLabel(header, {.name = "Title",
                         .text = texts::kTitle,
                         .at = {-0.2f, 5.8f, 0.f},
                         .font = ui::Font::Button,
                         .layer = on});
  parts.login = ui::MakeButton(header, {.name = "LoginBtn",
                                        .label = texts::kLogin,
                                        .at = {2.65f, 5.8f, 0.f},
                                        .size = {1.6f, 0.72f},
                                        .paint = ui::Role::Secondary,
                                        .layer = on});
  const ui::Shape badge = ui::MakePanel(header, {.name = "ReadOnly",
                                                 .at = {0.f, 5.33f, 0.f},
                                                 .size = {2.8f, 0.4f},
                                                 .paint = ui::Role::Danger,
                                                 .radius = 0.2f,
                                                 .layer = on});
  ui::MakeLabel(badge, {.name = "Text",
                        .text = texts::kReadOnlyBadge,
                        .at = {0.f, 0.f, -0.01f},
                        .font = ui::Font::Small,
                        .paint = ui::Role::TextLight,
                        .layer = {ui::Band::Bar, 3}});
  // The badge's object is kept so that the panel can hide it together with its text, which is its
  // child.
  parts.readOnly = badge;
  // The two tabs are centred at -1.75 and 1.75 and are 3.3 wide, so their inner edges lie at -0.1
  // and 0.1, with a gap of 0.2 between them.
  parts.boxesTab = ui::MakeButton(header, {.name = "BoxesTab",
                                           .label = texts::kBoxesTab,
                                           .at = {-1.75f, 4.72f, 0.f},
                                           .size = {3.3f, 0.72f},
                                           .layer = on});
  parts.dailyTab = ui::MakeButton(header, {.name = "DailyTab",
                                           .label = texts::kDailyTab,
                                           .at = {1.75f, 4.72f, 0.f},
                                           .size = {3.3f, 0.72f},
                                           .layer = on});
  // Made without a text: the panel's refresh fills it in and changes it with the open box or
  // rebus.
  parts.heading = ui::MakeLabel(header, {.name = "Heading",
                                         .at = {0.f, 4.08f, 0.f},
                                         .font = ui::Font::Body,
                                         .paint = ui::Role::PrimaryDark,
                                         .layer = on,
                                         .wrapWidth = 7.0f});
  return parts;
}

// The footer's background and the status line.
ui::Label MakeFooter(engine::GameObject* root) {
  // Returns only the status label, the one part of the footer that changes later.
  engine::GameObject* footer = ui::MakeGroup(root, "Footer", {0.f, 0.f, -0.5f});
  ui::MakeFlat(footer, {.name = "FooterBG",
                        .at = {0.f, -4.98f, 0.01f},
                        .size = {7.4f, 2.96f},
                        .paint = ui::Role::Cream,
                        .layer = {ui::Band::Bar}});
  const ui::Shape line = ui::MakePanel(footer, {.name = "StatusLine",
                                                .at = {0.f, -5.82f, 0.f},
                                                .size = {7.0f, 0.98f},
                                                .paint = ui::Role::Surface,
                                                .radius = 0.2f,
                                                .layer = {ui::Band::Bar, 1}});
  // Wraps at 6.7 inside a panel 7.0 wide, which leaves a margin of 0.15 on each side.
  return ui::MakeLabel(line, {.name = "Text",
                              .at = {0.f, 0.f, -0.01f},
                              .font = ui::Font::Small,
                              .layer = {ui::Band::Bar, 2},
                              .wrapWidth = 6.7f});
}

// The subscription's id is not kept, so a handler cannot be removed later. Whatever it captures
// must stay alive as long as the button can be pressed.
void OnClick(const ui::ButtonParts& button, std::function<void()> handler) {
  button.button->onClick.Subscribe(std::move(handler));
}

// Reads the face's colour as built and keeps it as the normal one. It has to run before the
// panel's first refresh, which may turn the face grey; a grey face read here would stay grey when
// enabled.
AuthoringPanel::Control ControlOf(const ui::ButtonParts& button) {
  return {button.object, button.sprite->color};
}

}  // namespace

engine::GameObject* BuildAuthoringScene(const AuthoringToolConfig& config) {
  // Comes before the pages are built, so the templates and the box sprite exist before anything
  // asks for them.
  RegisterAuthoringTemplates();
  const ui::SceneFrame frame = ui::MakeSceneFrame({.root = "AdminPanel"});
  engine::GameObject* root = frame;

  // Made early because many of the controllers below report their results through this one
  // component.
  auto* status = root->AddComponent<AuthoringStatus>();
  const Connection connection = MakeConnection(root);
  const HeaderParts header = MakeHeader(root);
  const BoxPagesParts boxes = MakeBoxPages(root);
  const DailyPageParts daily = MakeDailyPage(root);
  const ui::Label statusText = MakeFooter(root);
  const WindowsParts windows = MakeWindows(root);

  // These controllers sit on the root and not on a page, so changing tabs, which hides one page
  // and shows the other, leaves them active.
  auto* changer = root->AddComponent<StageChanger>();
  auto* verifier = root->AddComponent<TextVerifier>();
  auto* prepare = root->AddComponent<PrepareLevelToSend>();
  auto* send = root->AddComponent<SendLevel>();
  auto* chooser = root->AddComponent<PictureChooser>();
  auto* captions = root->AddComponent<AuthoringCaptions>();
  // The back key is read before the panel brings the screen up to date in the same frame.
  auto* backKey = root->AddComponent<AuthoringBackKey>();
  auto* panel = root->AddComponent<AuthoringPanel>();
  // The handler is added before the panel exists, so its reference can only be set here.
  backKey->panel = panel;

  // The Parts' components, as the authoring README lists their references.
  SetUpAdminTool(config.settings, config.picturesFolder,
                 {connection.admin, connection.post, connection.data, chooser, status});
  // From here the references are set one by one. The users check for a missing target in much of
  // this code, so a forgotten line tends to show up as a control that does nothing and not as an
  // error.
  connection.data->message = connection.post;
  connection.data->levelToSend = prepare;
  boxes.container->boxToLoad = boxes.boxToLoad;
  boxes.container->postMessage = connection.post;
  boxes.container->boxData = boxes.boxData;
  boxes.container->status = status;
  // The box and rebus loaders share one stage changer, the same one the panel uses to go back to
  // all boxes, so they all work on a single current stage.
  boxes.boxToLoad->stageChanger = changer;
  boxes.levelToLoad->boxToLoad = boxes.boxToLoad;
  boxes.levelToLoad->stageChanger = changer;
  // The changer gets all three areas and the buttons block, since it moves between the list, a box
  // and a rebus.
  changer->boxArea = boxes.boxArea;
  changer->levelsArea = boxes.levelsArea;
  changer->specificLevelArea = boxes.levelArea;
  changer->buttonsBlock = boxes.buttonsBlock;
  verifier->levelToLoad = boxes.levelToLoad;
  verifier->status = status;
  // The check takes a list of accepted answers, so the rebus's single word is wrapped in a list of
  // one. This way the test-solve field uses the shared answer rules instead of a comparison of its
  // own.
  verifier->answerCheck = [](std::string_view typed, const std::string& word) {
    return rebus::IsBoxAnswerCorrect(typed, {word});
  };
  prepare->boxContainer = boxes.container;
  prepare->stageChanger = changer;
  prepare->status = status;
  send->prepare = prepare;
  send->newData = connection.data;
  send->status = status;
  chooser->prepare = prepare;
  chooser->adminScript = connection.admin;
  captions->boxContainer = boxes.container;
  captions->boxToLoad = boxes.boxToLoad;
  captions->levelToLoad = boxes.levelToLoad;
  captions->prepare = prepare;
  daily.form->adminScript = connection.admin;
  daily.form->status = status;
  // The panel reaches the chooser through the picture list. Without this link, changing tabs could
  // not redirect pictures between a card and the daily rebus.
  windows.pictureList->chooser = chooser;
  // The login window gets both sides, the administrator's and the box side's, which keep separate
  // logins.
  windows.loginWindow->adminScript = connection.admin;
  windows.loginWindow->postMessage = connection.post;

  // The panel gets every part it reads or changes, because it never searches the scene for them.
  panel->status = status;
  panel->adminScript = connection.admin;
  panel->postMessage = connection.post;
  panel->newData = connection.data;
  panel->boxContainer = boxes.container;
  panel->stageChanger = changer;
  panel->prepare = prepare;
  panel->send = send;
  panel->pictureList = windows.pictureList;
  panel->boxGrid = boxes.boxGrid;
  panel->loginWindow = windows.login.dialog;
  panel->leaveDialog = windows.leave.dialog;
  panel->heading = header.heading.text;
  panel->statusText = statusText.text;
  panel->loginLabel = header.login.label;
  panel->pageLabel = boxes.pageLabel.text;
  panel->leaveText = windows.leave.body.text;
  panel->readOnlyBadge = header.readOnly;
  // Both tabs and the four buttons below are stored with their original colour, still untouched at
  // this point since no refresh has run.
  panel->boxesTab = ControlOf(header.boxesTab);
  panel->dailyTab = ControlOf(header.dailyTab);
  panel->boxesPage = boxes.page;
  panel->dailyPage = daily.page;
  panel->listButtons = boxes.listButtons;
  panel->pageRow = boxes.pageRow;
  panel->boxButtons = boxes.boxButtons;
  panel->rebusButtons = boxes.rebusButtons;
  panel->newAnswerRow = boxes.newAnswerRow;
  panel->newAnswer = boxes.newAnswer;
  panel->sendBoxes = ControlOf(boxes.sendBoxes);
  panel->sendRebuses = ControlOf(boxes.sendRebuses);
  panel->sendCards = ControlOf(boxes.sendCards);
  panel->uploadDaily = ControlOf(daily.upload);

  // The controls.
  OnClick(header.back, [panel] { panel->OnBack(); });
  OnClick(header.login, [panel] { panel->OpenLogin(); });
  OnClick(header.boxesTab, [panel] { panel->ShowBoxes(); });
  OnClick(header.dailyTab, [panel] { panel->ShowDaily(); });
  // Copied into a local pointer so that the handlers capture just the pointer; the parts struct
  // itself is gone once this function returns.
  ui::PagedGrid* grid = boxes.boxGrid;
  OnClick(boxes.previousPage, [grid] { grid->PreviousPage(); });
  OnClick(boxes.nextPage, [grid] { grid->NextPage(); });
  // Goes through the panel, which also turns to the last page; a new rebus or card needs no such
  // step and goes straight to the controller.
  OnClick(boxes.addBox, [panel] { panel->AddBox(); });
  OnClick(boxes.refresh, [panel] { panel->RefreshBoxes(); });
  OnClick(boxes.addRebus, [prepare] { prepare->AddNewRebus(); });
  OnClick(boxes.addCard, [prepare] { prepare->AddNewCard(); });
  OnClick(boxes.pictures, [panel] { panel->OpenPictures(); });
  // Read-only mode and empty lists are not checked in these handlers; the panel makes the buttons
  // unpressable in those cases.
  OnClick(boxes.sendBoxes, [send] { send->SendNewBoxes(); });
  OnClick(boxes.sendRebuses, [send] { send->SendRebus(); });
  OnClick(boxes.sendCards, [send] { send->SendCard(); });
  OnClick(boxes.setAnswer, [panel] { panel->SetNewAnswer(); });
  // Closing the keyboard does the same as pressing the button beside the field, so both ways lead
  // through one method.
  boxes.newAnswer->OnKeyboardClosed.Subscribe([panel] { panel->SetNewAnswer(); });
  OnClick(boxes.tryButton, [verifier] { verifier->VerifyInputText(); });
  DailyForm* form = daily.form;
  // One method serves both directions: the sign of the step decides whether the prize goes down or
  // up, and the date buttons work the same way.
  OnClick(daily.prizeDown, [form] { form->StepPrize(-DailyForm::kPrizeStep); });
  OnClick(daily.prizeUp, [form] { form->StepPrize(DailyForm::kPrizeStep); });
  OnClick(daily.dateDown, [form] { form->StepDate(-1); });
  OnClick(daily.dateUp, [form] { form->StepDate(1); });
  OnClick(daily.pictures, [panel] { panel->OpenPictures(); });
  OnClick(daily.upload, [form] { form->Upload(); });
  AdminScript* admin = connection.admin;
  // Buttons are found by position, so the order in which the windows' builder makes them must
  // match these indexes. The first action is a task and has to be started on its component; the
  // other two are plain calls.
  OnClick(windows.login.buttons[0], [admin] { admin->StartTask(admin->IE_LoginAdmin()); });
  OnClick(windows.login.buttons[1], [admin] { admin->LoginAdmin(); });
  OnClick(windows.login.buttons[2], [admin] { admin->CreateAdmin(); });
  // Only the button that really leaves is bound here.
  OnClick(windows.leave.buttons[0], [panel] { panel->Leave(); });
  return root;
}

}  // namespace PictavoNewMode
