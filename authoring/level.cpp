/*
 * Passes a click on its object's button to the rebus view, which opens the rebus with this number.
 */
#include "authoring/level.h"

#include "authoring/level_to_load.h"
#include "engine/button.h"
#include "engine/find.h"

namespace PictavoNewMode {

void Level::Start() {
  if (auto* button = GetComponent<engine::Button>())
    subscription_ = button->onClick.Subscribe([this] { Click(); });
}

// The click handler holds a bare `this`, so it must be removed before the component goes.
void Level::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Unsubscribe(subscription_);
}

void Level::Click() {
  if (!levelToLoad) levelToLoad = engine::FindObjectOfType<LevelToLoad>(true);
  if (LevelToLoad* view = levelToLoad.Get()) view->OpenLevel(levelNumber);
}

}  // namespace PictavoNewMode
