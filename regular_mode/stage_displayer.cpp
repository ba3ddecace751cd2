/*
 * Gathers the mark components under the container once, numbers them in the order found, and then
 * drives their sprites, scales, colours and colliders. Each mark carries two independent flags,
 * solved and enlarged, which together select one of four sprite keys. Solved states are pulled
 * from the saved progress or from a callback during a refresh, so a newly solved place shows up
 * only after the next refresh. The sprite keys and callbacks must be set before that.
 */
#include "regular_mode/stage_displayer.h"

#include "core/prefs_keys.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/stage_image.h"

namespace rebus {

void StageDisplayer::Awake() {
  if (!container) container = &gameObject();
}

void StageDisplayer::Start() {
  Initialize();
}

// Runs once, from Start or from an earlier call that needs the marks. Marks added afterwards are
// not picked up, and listeners must subscribe beforehand because the event is not raised again.
// The flag is set first, so a listener may call back into this class without starting a second
// pass.
void StageDisplayer::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  marks_.clear();
  auto images = container->GetComponentsInChildren<StageImage>(true);
  // The first mark's colour serves for the whole row; the clear colour differs only in its zero
  // alpha.
  if (!images.empty() && images.front()->sprite()) normalColor_ = images.front()->sprite()->color;
  clearColor_ = normalColor_.WithAlpha(0);
  std::vector<engine::Button*> items;
  for (size_t i = 0; i < images.size(); ++i) {
    StageImage* mark = images[i];
    // The index is the place number, counted from 0, so the order of the children decides which
    // level a mark stands for.
    mark->levelNumber = static_cast<int>(i);
    mark->button = mark->GetComponent<engine::Button>();
    if (!mark->button) mark->button = mark->gameObject().AddComponent<engine::Button>();
    mark->collider = mark->GetComponent<engine::BoxCollider>();
    if (!mark->collider) mark->collider = mark->gameObject().AddComponent<engine::BoxCollider>();
    mark->collider->size = {1, 1, 0.2f};
    marks_.push_back(mark);
    items.push_back(mark->button);
  }
  engine::Vec3 p = container->transform().localPosition();
  container->transform().SetLocalPosition({p.x, p.y, kContainerDepth});
  OnInitializedMarks.Invoke(items);
}

// In scene 2 the mere presence of the key counts, whatever its value. An unset callback, absent
// prefs or another scene gives false.
bool StageDisplayer::IsPlaceSolved(int place) const {
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  if (scene == 3) return boxPlaceSolved && boxPlaceSolved(place);
  if (scene != 2 || !currentStage) return false;
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  return prefs && prefs->HasKey(keys::DoneLevel(currentStage(), place));
}

void StageDisplayer::ApplySprite(StageImage& mark) const {
  if (auto* sprite = mark.sprite()) {
    sprite->sprite = mark.unlocked ? (mark.large ? unlockedLarge : unlockedSmall)
                                   : (mark.large ? lockedLarge : lockedSmall);
  }
}

void StageDisplayer::UpdateMarksState() {
  Initialize();
  for (StageImage* mark : marks_) {
    mark->unlocked = IsPlaceSolved(mark->levelNumber);
    ApplySprite(*mark);
  }
}

// Numbers outside the row are ignored. Before initialization the list is empty, so every number is
// ignored.
void StageDisplayer::ActivateMark(int number) {
  if (number < 0 || number >= static_cast<int>(marks_.size())) return;
  StageImage& mark = *marks_[number];
  mark.large = true;
  ApplySprite(mark);
  engine::DoScale(mark.transform(), kLargeSize, kResizeTime);
}

void StageDisplayer::DeactivateMark(int number) {
  if (number < 0 || number >= static_cast<int>(marks_.size())) return;
  StageImage& mark = *marks_[number];
  mark.large = false;
  ApplySprite(mark);
  engine::DoScale(mark.transform(), kNormalSize, kResizeTime);
}

void StageDisplayer::DeactivateAll() {
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) DeactivateMark(i);
}

// The target is skipped while shrinking, so it gets no opposing scale tween. With mark 2 enlarged,
// a move to 5 shrinks 2 and then enlarges 5; a move to -1 just shrinks 2.
void StageDisplayer::MoveToMark(int stageNumber) {
  Initialize();
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
    if (i != stageNumber && marks_[i]->large) DeactivateMark(i);
  }
  ActivateMark(stageNumber);
}

void StageDisplayer::OpenMarks(int openedLevel) {
  UpdateMarksState();
  container->SetActive(true);
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
    if (i != openedLevel && marks_[i]->large) DeactivateMark(i);
  }
  ActivateMark(openedLevel);
  // Set to zero before the tween starts, so the row grows from nothing each time it opens.
  container->transform().SetLocalScale({0, 0, 1});
  engine::DoScale(container->transform(), 1.f, kRowScaleTime);
}

void StageDisplayer::CloseMarks() {
  Initialize();
  // Running tweens are stopped first, since they would otherwise keep changing the scales after
  // the reset below.
  engine::KillTweens(container);
  for (StageImage* mark : marks_) {
    engine::KillTweens(&mark->gameObject());
    mark->large = false;
    ApplySprite(*mark);
    mark->transform().SetLocalScale({kNormalSize, kNormalSize, 1});
  }
  container->transform().SetLocalScale({0, 0, 1});
  container->SetActive(false);
}

// Leaves the row object active and changes only colour and touch. Colliders switch at once, while
// the fade takes 0.15 seconds.
void StageDisplayer::EnableContainer(bool enable) {
  Initialize();
  if (enable) UpdateMarksState();
  for (StageImage* mark : marks_) {
    if (auto* sprite = mark->sprite())
      engine::DoColor(*sprite, enable ? normalColor_ : clearColor_, kFadeTime);
  }
  EnableColliders(enable);
}

void StageDisplayer::EnableColliders(bool enable) {
  for (StageImage* mark : marks_) {
    if (mark->collider) mark->collider->SetEnabled(enable);
  }
}

}  // namespace rebus
