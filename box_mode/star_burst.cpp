/*
 * Spawns a ring of sprites as children of its object, moves them outwards while they fade, and
 * destroys each one after the same duration. Enabling the component starts a burst, so with
 * hideWhenDone set the object can be replayed by activating it again.
 */
#include "box_mode/star_burst.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"
#include "shell/ui/sprites.h"

namespace PictavoNewModeUserPlaymode {

namespace ui = rebus::ui;

void StarBurst::OnEnable() {
  Play();
}

void StarBurst::Play() {
  static constexpr engine::Color kSparks[] = {ui::colors::kGold, ui::colors::kPrimary, ui::colors::kSecondary,
                                              ui::colors::kSuccess, ui::colors::kPink};
  const std::string disc = ui::DiscSprite(starSize);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* spark = engine::GameObject::Create("Star", &gameObject());
    auto* sprite = spark->AddComponent<engine::SpriteRenderer>(disc);
    sprite->size = {starSize, starSize};
    sprite->color = kSparks[i % 5];
    sprite->sortingOrder = ui::OrderOf(layer);
    // Spreads the sparks evenly over a full turn. With 12 sparks, number 3 flies at a quarter
    // turn; being odd, it reaches 0.7 of the radius, 1.12 instead of 1.6.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float reach = radius * (i % 2 == 0 ? 1.f : 0.7f);
    engine::DoLocalMove(spark->transform(), {reach * std::cos(angle), reach * std::sin(angle), 0}, duration);
    engine::DoFade(*sprite, 0.f, duration);
    engine::Sequence s = engine::NewSequence();
    s.SetTarget(spark);
    s.AppendInterval(duration).AppendCallback([spark] { engine::Destroy(spark); });
  }
  if (!hideWhenDone) return;
  // The object may be destroyed before the burst ends, so the callback looks it up again through a
  // weak reference.
  engine::Weak<engine::GameObject> self(&gameObject());
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  s.AppendInterval(duration).AppendCallback([self] {
    if (engine::GameObject* object = self.Get()) object->SetActive(false);
  });
}

}  // namespace PictavoNewModeUserPlaymode
