#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

// The look of the main menu's box-mode button: usable, undimmed and without its no-internet marker exactly
// while the device is online.
class Button4CardModeStateChanger : public engine::Component {
 public:
  // The mode button, its picture and the no-internet marker.
  engine::Button* button = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::GameObject* noInternet = nullptr;
  // Tints of the picture.
  engine::Color visible = engine::Color::White();
  engine::Color transparent{1.f, 1.f, 1.f, 0.6f};

  // Usable (true) or dimmed and disabled with the marker shown.
  void EnableMode(bool active);
  // The mode is usable.
  bool modeEnabled() const { return enabled_; }

 protected:
  void Awake() override;

 private:
  engine::Color base_;
  bool enabled_ = true;
};

}  // namespace rebus
