#pragma once

// A dialog: a panel with an optional title and body text and one to three buttons stacked below them,
// optionally over a dark backdrop. Its Dialog component lets the scene's back-key handler close the
// topmost open dialog (CloseTopDialog).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "shell/ui/widgets.h"

namespace rebus::ui {

// One button of a dialog.
struct DialogButtonDef {
  std::string name;
  std::string label;
  Paint paint = Role::Primary;
  std::function<void()> onClick;
  bool closes = false;  // the dialog closes itself after onClick
  engine::Vec2 size = sizes::kButton;
};

// What a dialog shows. Positions are local to the dialog; unset ones follow the kit's layout (title near
// the top, body below it, buttons from `firstButtonY` down by `buttonStep`).
struct DialogDef {
  std::string name;
  std::optional<engine::Vec3> position;  // default: centred, at its band's depth
  engine::Vec2 size{6.f, 4.4f};
  Paint paint = Role::Surface;
  float radius = sizes::kWindowRadius;
  Layer layer{Band::Dialog};  // the panel; texts one above, buttons two above
  bool panelOnRoot = true;    // the root carries the panel; otherwise a child "Panel" does
  std::string title;          // "Title" (none when empty)
  std::optional<float> titleY;
  Font titleFont = Font::Heading;
  std::string body;  // "Text" (none when empty and no bodyY is given)
  std::optional<float> bodyY;
  float bodyWrap = 0;
  std::vector<DialogButtonDef> buttons;  // one to three
  std::optional<float> firstButtonY;
  float buttonStep = 1.15f;
  float textDepth = -0.05f;      // local z of the texts
  float buttonDepth = -0.1f;     // local z of the buttons
  bool blocksTouches = true;     // the panel swallows touches
  bool backdrop = false;         // a backdrop "<name>Back" behind, shown and hidden with the dialog
  std::function<void()> onBack;  // the back key; default: the last button's click
};

class Dialog;

// A made dialog.
struct DialogParts {
  engine::GameObject* root = nullptr;
  Shape panel;
  Label title;
  Label body;
  std::vector<ButtonParts> buttons;
  Shape backdrop;
  Dialog* dialog = nullptr;
  operator engine::GameObject*() const { return root; }  // NOLINT: a handle stands for its object
  engine::GameObject* operator->() const { return root; }
};

// Builds a dialog under `parent`, hidden (open it with Dialog::Open or by activating its root).
DialogParts MakeDialog(engine::GameObject* parent, const DialogDef& def);

// The dialog's behaviour: open, close, and what the back key does while it shows.
class Dialog : public engine::Component {
 public:
  // What the back key does (set by MakeDialog).
  std::function<void()> onBack;
  // The backdrop shown with it, or nullptr.
  engine::GameObject* backdrop = nullptr;
  // The sorting order of its panel (the topmost dialog has the highest).
  int order = 0;

  // Shows the dialog (and its backdrop).
  void Open();
  // Hides the dialog (and its backdrop).
  void Close();
  // Active and not shrunk to nothing.
  bool IsOpen() const;
};

// The back key for the scene's dialogs: runs the back action of the topmost open dialog and answers true,
// or answers false when none is open.
bool CloseTopDialog();

}  // namespace rebus::ui
