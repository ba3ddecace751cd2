#include "shell/back_ai.h"

#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "regular_mode/back_ai_orig_mode.h"
#include "shell/back_ai_general.h"
#include "shell/mode_selector.h"
#include "shell/scene_ids.h"

namespace rebus {

namespace {
// The scene's shared-panel rules; a scene without them has nothing to close.
bool GeneralAllows() {
  auto* general = engine::FindObjectOfType<BackAIGeneral>();
  return !general || general->CheckIfCanGoBack();
}
}  // namespace

void ReturnToMainMenu() {
  for (ModeSelector* selector : engine::FindObjectsOfType<ModeSelector>()) {
    if (!selector->gameObject().persistent()) {
      selector->GoBackToMainMenu();
      return;
    }
  }
  engine::SceneManager::LoadScene(scenes::kMainMenu);
}

void BackAI::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void BackAI::Update() {
  if (engine::Engine::Get().input().backPressed()) OnBackKey();
}

void BackAI::OnBackKey() {
  switch (engine::SceneManager::GetActiveScene().buildIndex) {
    case scenes::kDaily: {
      if (!GeneralAllows()) return;
      const bool calendarOpen = !isDailyCalendarOpen || isDailyCalendarOpen();
      if (!calendarOpen) {
        if (isDailyHintOpen && isDailyHintOpen()) return;
        if (showDailyCalendar) showDailyCalendar();
        return;
      }
      ReturnToMainMenu();
      return;
    }
    case scenes::kRegularMode: {
      auto* orig = engine::FindObjectOfType<BackAIOrigMode>();
      // HandleBackKey steps back inside a stage and answers true on the stage map.
      if (orig && orig->HandleBackKey()) ReturnToMainMenu();
      return;
    }
    case scenes::kMainMenu:
      GeneralAllows();
      return;
    default:
      return;
  }
}

}  // namespace rebus
