#pragma once

#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextInput;
class TextMesh;
}  // namespace engine

namespace rebus::ui {
class Dialog;
class PagedGrid;
}  // namespace rebus::ui

namespace PictavoNewMode {

class AdminScript;
class BoxContainer;
class NewDataToPOST;
class PictureList;
class PostMessage;
class PrepareLevelToSend;
class SendLevel;
class StageChanger;

// The authoring tool's screen controller: the two tabs (boxes, daily rebus), the heading, which buttons
// show and which can be pressed, the status line, the windows and the back key's order.
class AuthoringPanel : public engine::Component {
 public:
  // A button whose face turns grey while it cannot be pressed.
  struct Control {
    engine::Weak<engine::GameObject> object;
    engine::Color normal;
  };

  // The components of the screen.
  engine::Weak<AuthoringStatus> status;
  engine::Weak<AdminScript> adminScript;
  engine::Weak<PostMessage> postMessage;
  engine::Weak<NewDataToPOST> newData;
  engine::Weak<BoxContainer> boxContainer;
  engine::Weak<StageChanger> stageChanger;
  engine::Weak<PrepareLevelToSend> prepare;
  engine::Weak<SendLevel> send;
  engine::Weak<PictureList> pictureList;
  engine::Weak<rebus::ui::PagedGrid> boxGrid;
  engine::Weak<rebus::ui::Dialog> loginWindow;
  engine::Weak<rebus::ui::Dialog> leaveDialog;

  // The texts it keeps up to date.
  engine::Weak<engine::TextMesh> heading;
  engine::Weak<engine::TextMesh> statusText;
  engine::Weak<engine::TextMesh> loginLabel;
  engine::Weak<engine::TextMesh> pageLabel;
  engine::Weak<engine::TextMesh> leaveText;
  engine::Weak<engine::GameObject> readOnlyBadge;

  // The tabs and their pages.
  Control boxesTab;
  Control dailyTab;
  engine::Weak<engine::GameObject> boxesPage;
  engine::Weak<engine::GameObject> dailyPage;
  // The box list's buttons (shown while no box is open) and its page row.
  engine::Weak<engine::GameObject> listButtons;
  engine::Weak<engine::GameObject> pageRow;
  // The buttons of an open box and of an open rebus (inside the stage changer's buttons block).
  engine::Weak<engine::GameObject> boxButtons;
  engine::Weak<engine::GameObject> rebusButtons;
  // The new rebus's answer field, shown while a rebus not yet sent is open.
  engine::Weak<engine::GameObject> newAnswerRow;
  engine::Weak<engine::TextInput> newAnswer;
  // The send buttons and the daily upload.
  Control sendBoxes;
  Control sendRebuses;
  Control sendCards;
  Control uploadDaily;

  // The tab shown.
  bool dailyShown() const { return dailyShown_; }
  void ShowBoxes();
  void ShowDaily();
  // The back key: the top window, else the daily tab, else the open rebus or box, else the leave question.
  void OnBack();
  // "+ Коробка": a new box, and the page that shows it.
  void AddBox();
  // "Обновить": the box list again (the box side logs in again when it has no token).
  void RefreshBoxes();
  // Gives the open new rebus the answer typed in its field.
  void SetNewAnswer();
  // Opens the picture list for a new card or, on the daily tab, the daily rebus.
  void OpenPictures();
  void OpenLogin();
  // Asks whether to close the tool, telling what has not been sent.
  void AskToLeave();
  // Closes the tool.
  void Leave();
  // Brings the heading, buttons and texts up to date (also done every frame).
  void Refresh();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Id accountCreated_ = 0;
  engine::Event<>::Id boxesReceived_ = 0;
  bool dailyShown_ = false;
};

}  // namespace PictavoNewMode
