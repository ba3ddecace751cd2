#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

// The main menu's daily-rebus button: locked until the player has solved a regular-mode rebus
// ("origModeFirstTutorial"), greyed out and marked without a connection.
class ButtonDailyMode : public engine::Component {
 public:
  // The mode button, the button laid over it while the mode is locked, the no-connection mark.
  engine::Button* BTNDaily = nullptr;
  engine::GameObject* BTNDailyNotUnlocked = nullptr;
  engine::GameObject* noInternetDaily = nullptr;
  // The button's picture and texts.
  engine::SpriteRenderer* sprite = nullptr;
  std::vector<engine::TextMesh*> dailyBannerTexts;
  engine::Color visible = engine::Color::White();
  engine::Color transparent{1.f, 1.f, 1.f, 0.6f};
  // The player has solved a regular-mode rebus.
  bool tutorWasShown = false;

  // Follows the connection (and the unlock, read again each time).
  void EnableMode(bool active);
  // Colours the button and lets it react (true) or not.
  void SetDailyButtonColor(bool active);
  // The mode button reacts to touches.
  bool modeEnabled() const;

 protected:
  void Awake() override;

 private:
  bool ReadUnlocked() const;
  engine::Color spriteBase_;
  std::vector<engine::Color> textBase_;
};

}  // namespace rebus
