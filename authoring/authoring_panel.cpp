/*
 * Keeps the authoring screen in step with the components around it, which hold the real state: the
 * open box and rebus, the unsent items, the login and the read-only flag. The panel itself stores
 * just which tab shows and two subscription ids. User actions change those components or switch
 * the tab, and a refresh, run every frame and after some actions, reads the state anew and derives
 * the heading, visible button groups and pressable buttons from it. Component references are weak
 * and checked before use, so an absent one skips its part.
 */
#include "authoring/authoring_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/admin_credentials.h"
#include "authoring/admin_script.h"
#include "authoring/authoring_texts.h"
#include "authoring/box_container.h"
#include "authoring/box_to_load.h"
#include "authoring/level_to_load.h"
#include "authoring/new_data_to_post.h"
#include "authoring/picture_list.h"
#include "authoring/post_message.h"
#include "authoring/prepare_level_to_send.h"
#include "authoring/send_level.h"
#include "authoring/stage_changer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "shell/ui/dialog.h"
#include "shell/ui/paged_grid.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// Acts only on a real change, because the refresh calls this every frame for each group of
// buttons.
void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// The comparison keeps an unchanged text from being assigned again every frame.
void SetText(const engine::Weak<engine::TextMesh>& label, const std::string& text) {
  if (engine::TextMesh* mesh = label.Get(); mesh && mesh->text != text) mesh->text = text;
}

// Makes a button pressable or not; one that is not shows a grey face.
void Enable(const AuthoringPanel::Control& control, bool enabled) {
  engine::GameObject* object = control.object.Get();
  if (!object) return;
  ui::SetInteractable(object, enabled);
  // The normal colour was taken from the button when the scene was built, so enabling restores
  // exactly that face.
  if (auto* face = object->GetComponent<engine::SpriteRenderer>())
    face->color = enabled ? control.normal : ui::ColorOf(ui::Role::Locked);
}

// A tab looks pressed while its page shows.
void Select(const AuthoringPanel::Control& tab, bool selected) {
  if (engine::GameObject* object = tab.object.Get())
    if (auto* face = object->GetComponent<engine::SpriteRenderer>())
      face->color = selected ? tab.normal : ui::ColorOf(ui::Role::Secondary);
}

template <class T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const T* item) {
  // Compares addresses, not contents: two rebuses with equal data are still different items.
  return std::any_of(list.begin(), list.end(), [item](const auto& held) { return held.get() == item; });
}

}  // namespace

void AuthoringPanel::Start() {
  if (AdminScript* admin = adminScript.Get())
    accountCreated_ = admin->OnAccountCreated.Subscribe([this] {
      // The box side logs in with the account the code made: it can log in now.
      PostMessage* post = postMessage.Get();
      // Logs in only when there is no token yet and a box ID is set; an existing session is left
      // alone.
      if (post && post->accessToken.empty() && !post->ID.empty()) post->StartTask(post->LoginUser());
    });
  if (PostMessage* post = postMessage.Get()) {
    boxesReceived_ = post->OnBoxesCountReceived.Subscribe([this](int count, const records::Boxes&) {
      ShowStatus(status, fmt::format("Список коробок получен: {}", count));
    });
    // Only fills an empty line, so a message another component showed earlier stays readable.
    if (!post->ID.empty() && status && status->text.empty()) ShowStatus(status, texts::kBoxListWaiting);
  }
  ShowBoxes();
}

// Both handlers capture this panel, so they must be removed before it goes away, or a later event
// would call into a destroyed object.
void AuthoringPanel::OnDestroy() {
  if (AdminScript* admin = adminScript.Get()) admin->OnAccountCreated.Unsubscribe(accountCreated_);
  if (PostMessage* post = postMessage.Get()) post->OnBoxesCountReceived.Unsubscribe(boxesReceived_);
}

void AuthoringPanel::Update() {
  Refresh();
}

void AuthoringPanel::ShowBoxes() {
  dailyShown_ = false;
  SetShown(boxesPage, true);
  SetShown(dailyPage, false);
  // The chooser's target follows the tab, so pictures go to a card again after the daily tab was
  // used.
  if (PictureList* list = pictureList.Get())
    if (PictureChooser* chooser = list->chooser.Get()) chooser->target = PictureTarget::Card;
  Refresh();
}

void AuthoringPanel::ShowDaily() {
  dailyShown_ = true;
  SetShown(boxesPage, false);
  SetShown(dailyPage, true);
  // Pictures dropped while the daily tab shows are the daily rebus's.
  if (PictureList* list = pictureList.Get())
    if (PictureChooser* chooser = list->chooser.Get()) chooser->target = PictureTarget::DailyRebus;
  Refresh();
}

// Each press undoes one layer and returns, so a single press never closes a window and also leaves
// a box.
void AuthoringPanel::OnBack() {
  if (ui::CloseTopDialog()) return;
  if (dailyShown_) {
    ShowBoxes();
    return;
  }
  const PrepareLevelToSend* pending = prepare.Get();
  if (pending && (pending->OpenBox() || pending->OpenLevel())) {
    if (StageChanger* changer = stageChanger.Get()) changer->ExitToAllBoxes();
    Refresh();
    return;
  }
  AskToLeave();
}

void AuthoringPanel::AddBox() {
  if (PrepareLevelToSend* pending = prepare.Get()) pending->AddNewBox();
  // Runs after the box is added, since the last page may only come into being with it.
  if (ui::PagedGrid* grid = boxGrid.Get()) grid->ShowLastPage();
}

void AuthoringPanel::RefreshBoxes() {
  PostMessage* post = postMessage.Get();
  if (!post) return;
  if (post->ID.empty()) {
    ShowStatus(status, kNoBoxIdStatus);
    return;
  }
  // Shown before the request starts, so that the received count can replace it.
  ShowStatus(status, texts::kBoxListWaiting);
  if (post->accessToken.empty())
    post->StartTask(post->LoginUser());
  else
    post->GetServerMessage();
}

void AuthoringPanel::SetNewAnswer() {
  PrepareLevelToSend* pending = prepare.Get();
  engine::TextInput* field = newAnswer.Get();
  if (!pending || !field) return;
  // The field is cleared only when the answer was taken; a refused one stays for correction.
  if (pending->SetRebusAnswer(field->text())) field->SetText("");
}

void AuthoringPanel::OpenPictures() {
  if (PictureList* list = pictureList.Get())
    list->Open(dailyShown_ ? PictureTarget::DailyRebus : PictureTarget::Card);
}

void AuthoringPanel::OpenLogin() {
  if (ui::Dialog* dialog = loginWindow.Get()) dialog->Open();
}

void AuthoringPanel::AskToLeave() {
  const PrepareLevelToSend* pending = prepare.Get();
  const size_t boxes = pending ? pending->additionalBoxes.size() : 0;
  const size_t levels = pending ? pending->additionalLevels.size() : 0;
  const size_t cards = pending ? pending->additionalCards.size() : 0;
  // Any unsent item selects the longer question. With 1 box, 0 rebuses and 2 cards the sum is 3,
  // and the text is given 1, 0 and 2.
  SetText(leaveText, boxes + levels + cards == 0 ? std::string(texts::kLeaveQuestion)
                                                 : fmt::format(texts::kLeaveUnsent, boxes, levels, cards));
  if (ui::Dialog* dialog = leaveDialog.Get()) dialog->Open();
}

void AuthoringPanel::Leave() {
  engine::Engine::Get().Quit();
}

void AuthoringPanel::Refresh() {
  const PrepareLevelToSend* pending = prepare.Get();
  const BoxRef box = pending ? pending->OpenBox() : nullptr;
  const LevelRef level = pending ? pending->OpenLevel() : nullptr;
  const BoxContainer* list = boxContainer.Get();
  const NewDataToPOST* data = newData.Get();
  // Missing data counts as read-only, so the send buttons stay disabled without it.
  const bool readOnly = !data || data->readOnly;

  Select(boxesTab, !dailyShown_);
  Select(dailyTab, dailyShown_);
  SetShown(readOnlyBadge, readOnly);
  const AdminScript* admin = adminScript.Get();
  SetText(loginLabel, admin && admin->loggedIn() ? texts::kLoggedIn : texts::kLogin);
  if (const AuthoringStatus* line = status.Get()) SetText(statusText, line->text);

  std::string title;
  // Goes from the most specific state to the least: daily tab, open rebus, open box, received
  // list, and last no list at all.
  if (dailyShown_) {
    title = texts::kDailyHeading;
  } else if (box && level) {
    title = fmt::format(texts::kRebusHeading, box->boxNumber, level->inBoxOrder,
                        HasAnswer(*level) ? *level->rightAnswer : std::string(texts::kNoAnswer));
  } else if (box) {
    title = fmt::format(texts::kBoxHeading, box->boxNumber, box->levelsInBox.size());
  } else if (list && list->boxListReceived) {
    title = fmt::format(texts::kBoxListHeading, list->receivedBoxes.boxes.size());
  } else {
    title = texts::kBoxListNone;
  }
  SetText(heading, title);

  // With no box open the list's buttons show, with a box alone the box's buttons, and with a rebus
  // open the rebus's.
  SetShown(listButtons, !box);
  SetShown(boxButtons, box && !level);
  SetShown(rebusButtons, level != nullptr);
  const ui::PagedGrid* grid = boxGrid.Get();
  SetShown(pageRow, !box && grid && grid->PageCount() > 1);
  // Pages are counted from zero inside the grid, so page 0 of 3 is shown as 1 of 3.
  if (grid) SetText(pageLabel, fmt::format(texts::kPage, grid->page() + 1, grid->PageCount()));
  // A rebus is new while the very same object is among the unsent ones; only then can its answer
  // be typed.
  const bool levelIsNew = level && pending && Holds(pending->additionalLevels, level.get());
  SetShown(newAnswerRow, levelIsNew);

  // New boxes can be sent from any place, rebuses need an open box and cards an open rebus. Each
  // also needs something unsent and a tool that is not read-only.
  Enable(sendBoxes, !readOnly && pending && !pending->additionalBoxes.empty());
  Enable(sendRebuses, !readOnly && box && pending && !pending->additionalLevels.empty());
  Enable(sendCards, !readOnly && level && pending && !pending->additionalCards.empty());
  Enable(uploadDaily, !readOnly);
}

}  // namespace PictavoNewMode
