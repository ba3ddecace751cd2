#include "shell/init_loading.h"

#include "engine/find.h"
#include "engine/game_object.h"
#include "shell/new_start_ai.h"
#include "shell/persistent_objects.h"

namespace rebus {

void InitLoading::Awake() {
  EnsurePersistentObjects(config);
  if (auto* start = engine::FindObjectOfType<NewStartAi>(true)) {
    start->LoadGame();
    return;
  }
  // A new start component runs the start sequence when it starts.
  engine::GameObject::Create("null")->AddComponent<NewStartAi>();
}

}  // namespace rebus
