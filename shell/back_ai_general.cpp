/*
 * Runs down a fixed list of panels on a back press; the first open one uses up the press, so two
 * stacked panels take two presses. Unset references and unset wheel callbacks count as closed.
 */
#include "shell/back_ai_general.h"

#include "core/reset_progress.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "shell/buttons.h"
#include "shell/ui/dialog.h"

namespace rebus {

bool BackAIGeneral::CheckIfCanGoBack() {
  if (engine::GameObject* info = infoPanel.Get(); info && info->activeInHierarchy()) {
    // Its own close button leads back where it was opened from; without one it is hidden.
    engine::GameObject* close = info->Find("BackInfoBTN");
    auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->Click()) info->SetActive(false);
    return false;
  }
  // Comes before the settings test below: opened stays true while a tutorial replaces the panel,
  // so that test would otherwise take the press.
  Buttons* panel = settings.Get();
  if (panel && panel->TutorialShowing()) {
    engine::GameObject* ok = panel->buttonTutorialOk.Get();
    auto* button = ok ? ok->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->Click()) panel->CloseTutorial();
    return false;
  }
  if (ResetProgress* reset = resetProgress.Get(); reset && reset->opened) {
    reset->HideResetProgressWindow();
    return false;
  }
  if (ui::CloseTopDialog()) return false;
  if (panel && panel->opened) {
    panel->OnSettingsClosed();
    return false;
  }
  if (isFortuneOpen && isFortuneOpen()) {
    // A spinning wheel stays open but still uses up the press.
    if (!(isFortuneSpinning && isFortuneSpinning()) && hideFortune) hideFortune();
    return false;
  }
  return true;
}

}  // namespace rebus
