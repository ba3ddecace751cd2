/*
 * Grows the hint text in when enabled and hides the display when a snap heads for a different
 * rebus. The level index read on enabling is the reference for that test, and a landed snap
 * updates it.
 */
#include "box_mode/hint3_amount_of_letters.h"

#include "box_mode/level_to_load.h"
#include "box_mode/snap_level_in_box.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"

namespace PictavoNewModeUserPlaymode {

void Hint3AmountOfLetters4CardMode::OnEnable() {
  currentLevelNumber = levelToLoad ? levelToLoad->currentLevelIndex : 0;
  if (snapper) {
    goingId_ = snapper->OnGoingToSnap.Subscribe([this](int n) { CheckIfLevelChanged(n); });
    landedId_ = snapper->OnSnappedLevelChanged.Subscribe([this](int n) { ChangeSnappedLevelInt(n); });
  }
  if (hintText) {
    engine::Transform& t = hintText->transform();
    // Uses the same target object as the new tween, so a growth left from an earlier showing
    // cannot compete with it.
    engine::KillTweens(&hintText->gameObject());
    t.SetLocalScale({0, 0, 1});
    engine::DoScale(t, {textScale, textScale, 1}, 2.f).SetTarget(&hintText->gameObject());
  }
}

void Hint3AmountOfLetters4CardMode::OnDisable() {
  if (snapper) {
    snapper->OnGoingToSnap.Unsubscribe(goingId_);
    snapper->OnSnappedLevelChanged.Unsubscribe(landedId_);
  }
  goingId_ = landedId_ = 0;
}

void Hint3AmountOfLetters4CardMode::CheckIfLevelChanged(int levelNumberSnappedTo) {
  // A snap that falls back to the same rebus keeps the display: from index 2 to 2 nothing happens,
  // from 2 to 3 it hides.
  if (levelNumberSnappedTo != currentLevelNumber) gameObject().SetActive(false);
}

void Hint3AmountOfLetters4CardMode::ChangeSnappedLevelInt(int snappedLVLNumber) {
  currentLevelNumber = snappedLVLNumber;
}

}  // namespace PictavoNewModeUserPlaymode
