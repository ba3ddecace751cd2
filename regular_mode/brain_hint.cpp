/*
 * Shows an introductory text for one second when enabled, then the answerList entry for the
 * current rebus. Timer gathers the stage's nine entries before the wait, and disabling hides both
 * texts.
 */
#include "regular_mode/brain_hint.h"

#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "platform/log.h"
#include "regular_mode/new_game_manager.h"

namespace rebus {

void BrainHint::OnEnable() {
  if (tutorialText) tutorialText->SetActive(true);
  if (hintText) hintText->gameObject().SetActive(false);
  StartTask(Timer());
}

engine::Task BrainHint::Timer() {
  NewGameManager* manager = NewGameManager::instance;
  const int stage = manager ? manager->CurrentStage : 1;
  rebusHintsText.clear();
  // Stage 2 covers indexes 9 to 17. Places without an answer get an empty string, so the list has
  // nine entries whatever the length of answerList.
  for (int i = (stage - 1) * 9; i < stage * 9; ++i) {
    rebusHintsText.push_back(i >= 0 && static_cast<size_t>(i) < answerList.size()
                                 ? answerList[static_cast<size_t>(i)]
                                 : std::string());
  }
  co_await engine::WaitSeconds(1.0);
  if (tutorialText) tutorialText->SetActive(false);
  if (hintText) {
    hintText->gameObject().SetActive(true);
    // The manager is read anew after the wait, so the place is the one current now; outside 0 to 8
    // the text is empty.
    const int place = NewGameManager::instance ? NewGameManager::instance->CurrentRebus : 0;
    hintText->text = place >= 0 && place < 9 ? rebusHintsText[static_cast<size_t>(place)] : std::string();
  }
  co_await engine::WaitSeconds(10.0);
}

void BrainHint::OnDisable() {
  if (tutorialText) tutorialText->SetActive(false);
  if (hintText) hintText->gameObject().SetActive(false);
}

void BrainHint::HideAllTexts() {
  if (tutorialText) tutorialText->SetActive(false);
  if (hintText) hintText->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace rebus
