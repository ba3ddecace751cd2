#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

// The explanation typed on the locked daily button: the daily mode opens after a regular-mode solve.
class DailyNotUnlocked : public engine::Component {
 public:
  static constexpr char kText[] = "сначала пройдите один оригинальный ребус";
  // The text field, its background and the touch blocker shown with it.
  engine::TextMesh* dailyNotUnlockedText = nullptr;
  engine::SpriteRenderer* dailyNotUnlockedSprite = nullptr;
  engine::GameObject* blockingCollider = nullptr;
  engine::Vec3 targetScale{0.8f, 0.8f, 0.f};
  engine::Color backgroundDefColor = engine::Color::FromBytes(43, 17, 60, 235);
  engine::Color backgroundTransparentColor = engine::Color::FromBytes(43, 17, 60, 0);
  // Seconds per typed character.
  float typingSpeed = 0.02f;
  // The explanation is on screen.
  bool opened = false;

  // Shows and types the explanation, then hides it (ignored while it is open).
  void ShowNotUnlockedText();
  // Hides it at once.
  void HideText();

 protected:
  void OnDisable() override;

 private:
  engine::Task Run();
};

}  // namespace rebus
