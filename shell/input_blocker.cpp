/*
 * Switches off enabled box colliders and scroll areas across the scene and remembers them, so that
 * Unblock restores just those.
 */
#include "shell/input_blocker.h"

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"

namespace rebus {

namespace {
template <typename T>
void DisableAll(std::vector<engine::Weak<engine::Component>>* record) {
  for (engine::GameObject* root : engine::SceneManager::SceneRoots()) {
    for (T* item : root->GetComponentsInChildren<T>(true)) {
      // Items already off are left out of the record, or Unblock would enable something that was
      // off before the block.
      if (!item->enabled()) continue;
      item->SetEnabled(false);
      if (record) record->emplace_back(item);
    }
  }
}
}  // namespace

void InputBlocker::Block() {
  // Blocks do not nest: after two calls a single Unblock releases the input.
  if (blocked_) return;
  blocked_ = true;
  DisableAll<engine::BoxCollider>(&disabled_);
  DisableAll<engine::ScrollRect>(&disabled_);
}

void InputBlocker::Unblock() {
  blocked_ = false;
  for (auto& item : disabled_) {
    if (engine::Component* c = item.Get()) c->SetEnabled(true);
  }
  disabled_.clear();
}

// Keeps no record, so an Unblock does not restore the colliders turned off here.
void DisableSceneTouchItems() {
  DisableAll<engine::BoxCollider>(nullptr);
}

}  // namespace rebus
