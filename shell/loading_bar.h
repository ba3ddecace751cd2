#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

// A back-and-forth busy indicator: a filled image whose fill grows by fillSpeed every fixed step while
// filling clockwise and shrinks while filling counter-clockwise, turning at exactly 1 and exactly 0.
class LoadingBar : public engine::Component {
 public:
  // The filled image: its local x scale shows the fill (its sprite's pivot sits at its left edge).
  engine::GameObject* loadingImage = nullptr;
  // Fill added or removed per fixed step.
  float fillSpeed = 0.02f;

  // The fill, 0..1.
  float fillAmount() const { return fill_; }
  // The fill grows (true) or shrinks.
  bool clockwise() const { return clockwise_; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void Show();

  float fill_ = 0.f;
  bool clockwise_ = true;
};

}  // namespace rebus
