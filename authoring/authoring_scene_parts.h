#pragma once

// The pieces the authoring scene is built from, each made by its own builder (authoring_*_page.cpp,
// authoring_windows.cpp) and wired together by BuildAuthoringScene.

#include <string>

#include "engine/math.h"
#include "shell/ui/dialog.h"
#include "shell/ui/widgets.h"

namespace engine {
class TextInput;
}

namespace rebus::ui {
class Dialog;
class PagedGrid;
}  // namespace rebus::ui

namespace PictavoNewMode {

class BoxContainer;
class BoxData;
class BoxToLoad;
class DailyForm;
class LevelToLoad;
class PictureList;
class LoginWindow;

// Where the tool's pieces go on the 7.2 × 12.8 screen.
namespace layout {
inline constexpr float kFooterRowA = -3.95f;  // add buttons, the daily upload
inline constexpr float kFooterRowB = -4.8f;   // send buttons
inline constexpr float kFooterDepth = -0.6f;  // nearer than the areas, so their buttons take touches
}  // namespace layout

// A text field: a rounded panel holding a text input with its text and placeholder.
struct FieldParts {
  rebus::ui::Shape panel;
  engine::TextInput* input = nullptr;
};
// Makes a text field "<name>" with the input "<name>/Input".
FieldParts MakeField(engine::GameObject* parent, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                     const std::string& placeholder, int characterLimit, rebus::ui::Layer layer);

// The box screens: the three areas and the footer buttons of the box tab.
struct BoxPagesParts {
  engine::GameObject* page = nullptr;
  engine::GameObject* boxArea = nullptr;
  engine::GameObject* levelsArea = nullptr;
  engine::GameObject* levelArea = nullptr;
  BoxContainer* container = nullptr;
  BoxData* boxData = nullptr;
  rebus::ui::PagedGrid* boxGrid = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  engine::GameObject* pageRow = nullptr;
  rebus::ui::Label pageLabel;
  rebus::ui::ButtonParts previousPage, nextPage;
  engine::GameObject* newAnswerRow = nullptr;
  engine::TextInput* newAnswer = nullptr;
  rebus::ui::ButtonParts setAnswer;
  engine::GameObject* tryRow = nullptr;
  engine::TextInput* tryAnswer = nullptr;
  rebus::ui::ButtonParts tryButton;
  engine::GameObject* listButtons = nullptr;
  rebus::ui::ButtonParts addBox, refresh;
  engine::GameObject* buttonsBlock = nullptr;
  engine::GameObject* boxButtons = nullptr;
  rebus::ui::ButtonParts addRebus;
  engine::GameObject* rebusButtons = nullptr;
  rebus::ui::ButtonParts addCard, pictures;
  rebus::ui::ButtonParts sendBoxes, sendRebuses, sendCards;
};
BoxPagesParts MakeBoxPages(engine::GameObject* parent);

// The daily rebus's tab.
struct DailyPageParts {
  engine::GameObject* page = nullptr;
  DailyForm* form = nullptr;
  rebus::ui::ButtonParts prizeDown, prizeUp, dateDown, dateUp;
  rebus::ui::ButtonParts pictures, upload;
};
DailyPageParts MakeDailyPage(engine::GameObject* parent);

// The windows over the screen.
struct WindowsParts {
  rebus::ui::DialogParts login;
  LoginWindow* loginWindow = nullptr;
  rebus::ui::ButtonParts loginClose;
  rebus::ui::DialogParts pictures;
  PictureList* pictureList = nullptr;
  rebus::ui::DialogParts leave;
};
// The windows, hidden; their buttons' clicks are bound by the caller (those that only close, bound here).
WindowsParts MakeWindows(engine::GameObject* parent);

}  // namespace PictavoNewMode
