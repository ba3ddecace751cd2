/*
 * Brings a scrolled row of pages to rest on one page. Update derives the speed from the content's
 * movement since the previous frame and, once the pages are slow and no finger drags them, picks
 * the nearest page and calls SnapToLevel. That call switches scrolling and input off and starts a
 * tween, whose completion runs Landed to report the page and switch them on again. While sliding_
 * is set, Update only keeps its speed measurement current.
 */
#include "box_mode/snap_level_in_box.h"

#include <cmath>

#include "box_mode/level_to_load.h"
#include "engine/scroll_rect.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"

namespace PictavoNewModeUserPlaymode {

float SnapLevelInBox::ContentX() const {
  return scroll && scroll->content ? scroll->content->localPosition().x : 0.f;
}

float SnapLevelInBox::ContentXFor(int index) const {
  // A bad index or an empty slot gives 0. Otherwise, with pageOffset -0.5 and a page at local x
  // 10, the content must stand at -10.5.
  if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)]) return 0;
  return pageOffset - levels[static_cast<size_t>(index)]->localPosition().x;
}

void SnapLevelInBox::OnEnable() {
  lastX_ = ContentX();
  moving = false;
  snapped = true;
}

void SnapLevelInBox::OnDisable() {
  if (sliding_) slide_.Kill();
  sliding_ = false;
  moving = false;
}

void SnapLevelInBox::EnableBTNS(bool enable) {
  if (enableButtons) enableButtons(enable);
}

int SnapLevelInBox::NearestPage() {
  distance.assign(levels.size(), 0.f);
  int nearest = 0;
  float best = 0;
  const float x = ContentX();
  // With the content at -10.5 and pageOffset -0.5, a page at 10 gets distance 0 and one at 12 gets
  // 2. An empty slot gets 1e9, so a real page wins over it. Without pages the result is 0.
  for (size_t i = 0; i < levels.size(); ++i) {
    // The view's centre in content coordinates is −(x − pageOffset).
    distance[i] = levels[i] ? std::abs(levels[i]->localPosition().x + x - pageOffset) : 1e9f;
    if (i == 0 || distance[i] <= best) {
      best = distance[i];
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void SnapLevelInBox::Update() {
  const float x = ContentX();
  const float dt = engine::Time::deltaTime();
  scrollSpeed = dt > 0 ? std::abs(x - lastX_) / dt : 0.f;
  // Updated before the early return, so movement made by a slide does not pile up into one large
  // speed reading afterwards.
  lastX_ = x;
  if (sliding_ || !scroll || !scroll->content || !scroll->enabled() || levels.empty()) return;
  if (scrollSpeed <= 0) {
    moving = false;
    // Pages at rest that have already snapped need no work; without this return a new snap would
    // start on every idle frame.
    if (snapped) return;
    if (levelToLoad) levelToLoad->isBeingOpened = false;
  } else {
    EnableBTNS(false);
    if (levelToLoad) levelToLoad->isBeingOpened = true;
  }
  // A shift of 0.02 in a 0.02 s frame is speed 1 and glides on at the default threshold of 0.7; a
  // shift of 0.01 is speed 0.5 and may snap.
  if (scrollSpeed >= scrollSpeedThreshold) {
    moving = true;
    if (enableAnswerField) enableAnswerField(false);
    snapped = false;
  } else {
    moving = false;
  }
  // A finger that holds the pages still keeps them where they are until it lets go.
  if (scroll->isDragging()) return;
  minLevelNumber = NearestPage();
  if (!moving) {
    snapped = true;
    SnapToLevel(minLevelNumber, defaultSnapSpeed);
  }
}

void SnapLevelInBox::SnapToLevel(int chosenLevel, float snapSpeed) {
  if (!scroll || !scroll->content || chosenLevel < 0 || chosenLevel >= static_cast<int>(levels.size()))
    return;
  moving = true;
  if (levelToLoad) {
    levelToLoad->isBeingOpened = true;
    levelToLoad->hint1Bought = levelToLoad->hint2Bought = levelToLoad->hint3Bought = false;
  }
  if (enableAnswerField) enableAnswerField(false);
  scroll->StopMovement();
  // Scrolling stays off during the slide so that the scroll area and the tween do not both move
  // the content. Landed turns it on again.
  scroll->SetEnabled(false);
  EnableBTNS(false);
  if (moveMarksTo) moveMarksTo(chosenLevel);
  OnGoingToSnap.Invoke(chosenLevel);
  // A new target replaces a slide in progress, so two tweens never pull the content to different
  // pages.
  if (sliding_) slide_.Kill();
  sliding_ = true;
  engine::Weak<SnapLevelInBox> self(this);
  slide_ = engine::DoLocalMoveX(*scroll->content, ContentXFor(chosenLevel), snapSpeed)
               .SetEase(engine::Ease::OutSine)
               .OnComplete([self, chosenLevel] {
                 if (SnapLevelInBox* snap = self.Get()) snap->Landed(chosenLevel);
               });
}

void SnapLevelInBox::Landed(int chosenLevel) {
  sliding_ = false;
  // Taking the landing position as the new reference makes the next frame read no movement from
  // the slide itself.
  lastX_ = ContentX();
  OnSnappedLevelChanged.Invoke(chosenLevel);
  if (scroll) {
    scroll->SetEnabled(true);
    scroll->StopMovement();
  }
  if (enableAnswerField) enableAnswerField(true);
  if (levelToLoad) {
    levelToLoad->isBeingOpened = false;
    if (levelToLoad->showInputButtons) levelToLoad->showInputButtons(true);
  }
  EnableBTNS(true);
  moving = false;
  snapped = true;
  platform::Logf("snapped to level {0}", chosenLevel);
}

}  // namespace PictavoNewModeUserPlaymode
