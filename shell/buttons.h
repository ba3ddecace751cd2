#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "shell/input_blocker.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

// The settings panel of the main menu (and the box mode): sound switch, tutorial replay, input blocking.
class Buttons : public engine::Component {
 public:
  // Parked height of the panel and its slide time.
  static constexpr float kParkedY = 6.5f;

  // The panel object (local y 0 when open, kParkedY when away).
  engine::GameObject* panel = nullptr;
  // The backdrop behind it (its colour is captured when the panel opens).
  engine::SpriteRenderer* backdrop = nullptr;
  // The panel's own buttons.
  std::vector<engine::GameObject*> childrenButtons;
  // The sound button's picture.
  engine::SpriteRenderer* soundSprite = nullptr;
  // The tutorial replay button ("TutorBtn" in "Setting"), shown once "Tut" is present.
  engine::GameObject* tutorButton = nullptr;
  // The tutorial template and where it is made; its backdrop.
  std::string tutorialTemplate = "SettingsTutorial";
  engine::GameObject* tutorialParent = nullptr;
  engine::GameObject* tutorialBackdrop = nullptr;
  // Seconds of the panel's slide and the backdrop's fade.
  float fallingSpeed = 0.6f;
  // From the start of the opening to the end of the closing.
  bool opened = false;
  // The close button of a tutorial opened from the panel.
  engine::Weak<engine::GameObject> buttonTutorialOk;

  // Opens the panel: input blocked, the panel slides in and the backdrop fades in, then its buttons work.
  void OnSettingsPressed();
  // Closes the panel: it slides away and the backdrop fades out, then input is unblocked.
  void OnSettingsClosed();
  // Disables (true) or enables again (false) every touch item and scrolling area of the scene.
  void BlockInput(bool block);
  // Enables or disables the panel's buttons.
  void EnableBTNS(bool active);
  // The sound switch: "Volume" 1 <-> 0, applied to the sound manager, shown and flushed.
  void onSound();
  // Shows the sound button for the stored volume.
  void ShowSoundState();
  // Hides the panel and opens the tutorial from its template.
  void OpenTutorial();
  // Destroys the tutorial and shows the panel again.
  void CloseTutorial();
  // A tutorial opened from the panel is showing.
  bool TutorialShowing() const { return static_cast<bool>(buttonTutorialOk); }

 protected:
  void Start() override;

 private:
  engine::Color backdropColor_;
  bool closing_ = false;
  engine::Weak<engine::GameObject> tutorial_;
  InputBlocker blocker_;
};

}  // namespace rebus
