/*
 * Switches an object on or off to match a condition, once when ShowOnlyWhile pairs them and then
 * on each Update.
 */
#include "shell/ui/show_while.h"

#include "engine/game_object.h"

namespace rebus::ui {

void ShowWhile::Update() {
  engine::GameObject* object = target.Get();
  if (object == nullptr || !condition) return;
  const bool shown = condition();
  // Acts just on a change, so SetActive isn't called every frame.
  if (object->activeSelf() != shown) object->SetActive(shown);
}

ShowWhile* ShowOnlyWhile(engine::GameObject* holder, engine::GameObject* target,
                         std::function<bool()> condition) {
  auto* show = holder->AddComponent<ShowWhile>();
  show->target = target;
  show->condition = std::move(condition);
  if (target && show->condition) target->SetActive(show->condition());
  return show;
}

}  // namespace rebus::ui
