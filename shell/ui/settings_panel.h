#pragma once

// The settings panel every scene shows from its top bar: a backdrop, the panel "Setting" (parked above
// the screen) with the sound switch, the information button (where the scene has one), the tutorial
// replay, the reset of progress and the close button, and the reset dialog "ResetWin". The scene's
// component (Buttons, MapController) drives it; the builder only lays it out and wires the buttons.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "shell/ui/dialog.h"

namespace rebus::ui {

// What the panel's controls do, and where it sits.
struct SettingsPanelDef {
  float depth = -13.f;          // local z of the holder "Center_1"
  float parkedY = 6.5f;         // the panel's height while away
  bool tutorialHolder = false;  // a backdrop and a holder for a tutorial replayed from the panel
  std::function<void()> onSound;
  std::function<void()> onInfo;  // none: no information button
  std::function<void()> onTutorial;
  std::function<void()> onReset;
  std::function<void()> onClose;
  std::function<void()> onConfirmReset;
  std::function<void()> onCancelReset;
};

// The made panel.
struct SettingsPanelParts {
  engine::GameObject* center = nullptr;            // "Center_1"
  Shape backdrop;                                  // "SettingsBackground"
  Shape panel;                                     // "Setting", hidden
  ButtonParts sound;                               // "SoundBtn"
  engine::SpriteRenderer* soundIcon = nullptr;     // "_0006_S_on" / "_0005_S_off"
  ButtonParts info;                                // "InfoBtn" (when the scene has it)
  ButtonParts tutor;                               // "TutorBtn", hidden
  ButtonParts reset;                               // "ResetBtn"
  ButtonParts close;                               // "CloseBtn"
  DialogParts resetDialog;                         // "ResetWin" with "YesBtn" and "NoBtn", hidden
  engine::GameObject* tutorialBackdrop = nullptr;  // "TutorialBackground", hidden
  engine::GameObject* tutorialHolder = nullptr;    // "TutorialHolder"
};

// Builds the panel under `parent`.
SettingsPanelParts MakeSettingsPanel(engine::GameObject* parent, const SettingsPanelDef& def);

// Registers the sound button's two pictures ("_0006_S_on", "_0005_S_off").
void RegisterSoundButtonSprites();

// Stacks the panel's rows under its title and the close button under them, and fits the panel around
// them, leaving no gap where a row is hidden (the tutorial replay shows once the tutorial has been seen).
class SettingsRows : public engine::Component {
 public:
  std::vector<engine::GameObject*> rows;  // top to bottom
  engine::GameObject* title = nullptr;
  engine::GameObject* close = nullptr;
  float width = 6.f;
  float step = 1.2f;

 protected:
  void Update() override;

 private:
  std::uint64_t shown_ = 0;  // the rows last laid out (0: not yet)
};

// The sound button's words and icon follow its picture (the scene's component switches the picture): «Звук
// включён» with a speaker, or «Звук выключен» with a muted one.
class SoundSwitchLook : public engine::Component {
 public:
  engine::SpriteRenderer* picture = nullptr;  // "_0006_S_on" or "_0005_S_off"
  engine::TextMesh* label = nullptr;
  engine::TextMesh* glyph = nullptr;

 protected:
  void Update() override;

 private:
  std::string shown_;
};

}  // namespace rebus::ui
