/*
 * Each fixed step moves the fill by fillSpeed, clamps it and redraws the bar, while enabling the
 * component restarts it empty and growing.
 */
#include "shell/loading_bar.h"

#include <algorithm>

#include "engine/game_object.h"

namespace rebus {

void LoadingBar::OnEnable() {
  fill_ = 0.f;
  clockwise_ = true;
  Show();
}

void LoadingBar::FixedUpdate() {
  if (clockwise_) {
    fill_ = std::min(1.f, fill_ + fillSpeed);
    // The exact comparison holds because std::min returns 1 itself once the sum passes it.
    if (fill_ == 1.f) clockwise_ = false;
  } else {
    fill_ = std::max(0.f, fill_ - fillSpeed);
    if (fill_ == 0.f) clockwise_ = true;
  }
  Show();
}

void LoadingBar::Show() {
  if (!loadingImage) return;
  engine::Vec3 scale = loadingImage->transform().localScale();
  scale.x = fill_;
  loadingImage->transform().SetLocalScale(scale);
}

}  // namespace rebus
