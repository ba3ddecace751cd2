/*
 * Runs the tutorial overlays of the box mode, driven by events from the level view and the unlock
 * window and by direct calls. An opener checks the stored progress, raises tutorialOpened and
 * shows its parts; the matching closer stores the end state where there is one and takes the parts
 * away. The hint, card and fortune overlays also hold blocker_ while they are up. The three text
 * overlays shrink first and release their flags only after the animation, so they count as open
 * until then.
 */
#include "box_mode/tutorial_ai_4card.h"

#include "box_mode/box_scene_calls.h"
#include "box_mode/level_tile_image.h"
#include "box_mode/level_to_load.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/box_collider.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"

namespace PictavoNewModeUserPlaymode {
namespace {

// Activates the object at zero scale before the tween starts, so it does not flash at full size. A
// missing object is ignored.
void Grow(engine::GameObject* object, engine::Vec3 to, float time) {
  if (!object) return;
  object->SetActive(true);
  object->transform().SetLocalScale({0, 0, 0});
  engine::DoScale(object->transform(), to, time);
}

void Hide(engine::GameObject* object) {
  ShowObject(object, false);
}

}  // namespace

void TutorialAI4Card::OnEnable() {
  if (levelToLoad) {
    // The subscription ids are kept so that OnDisable can remove exactly these handlers; they
    // capture this and must not stay registered while the component is disabled.
    firstOpenedId_ = levelToLoad->OnFirstLevelOpened.Subscribe([this] { OpenFirstStartLowTutorial(); });
    selectorId_ =
        levelToLoad->OnLevelOpenedFromLVLSelector.Subscribe([this](int n) { TryToOpenBuyCardTutorial(n); });
  }
  if (unlockBox)
    unlockedId_ = unlockBox->OnPopUpBoxUnlockedDisplayed.Subscribe([this] { TryToOpenFortuneTutorial(); });
}

void TutorialAI4Card::OnDisable() {
  if (levelToLoad) {
    levelToLoad->OnFirstLevelOpened.Unsubscribe(firstOpenedId_);
    levelToLoad->OnLevelOpenedFromLVLSelector.Unsubscribe(selectorId_);
  }
  if (unlockBox) unlockBox->OnPopUpBoxUnlockedDisplayed.Unsubscribe(unlockedId_);
  // An overlay may still be up when the component is disabled, so the block is released here
  // rather than left to its closer.
  blocker_.Unblock();
}

rebus::NewModePlayerDatabase* TutorialAI4Card::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void TutorialAI4Card::OpenFirstStartLowTutorial() {
  rebus::NewModePlayerDatabase* db = Database();
  if (!db || db->GetFirstTutorialOpened() == 1 || db->GetFirstTutorialOpened() == 2) return;
  // Stored before the animation starts, so a band interrupted half-way is not shown again. State 1
  // and state 2 both count as seen.
  db->SetFirstTutorialOpened(1);
  tutorialOpened = true;
  StartTask(FirstStart());
}

engine::Task TutorialAI4Card::FirstStart() {
  ShowObject(darkLowBackground, true);
  // The second text is active from the start but at zero scale, and grows only after the first has
  // appeared. At the default speed, closing becomes possible after 0.6 + 0.1 = 0.7 s.
  ShowObject(lowTextNext, true);
  if (lowTextNext) lowTextNext->transform().SetLocalScale({0, 0, 0});
  Grow(lowText, textScale, tutorialAppearingSpeed);
  co_await engine::WaitSeconds(tutorialAppearingSpeed * 2);
  if (lowTextNext) engine::DoScale(lowTextNext->transform(), textScale, 0.1f);
  co_await engine::WaitSeconds(0.1f);
  tutorialCanBeClosed = true;
}

void TutorialAI4Card::CloseFirstStartLowTutorial() {
  if (!tutorialCanBeClosed) return;
  // Cleared at once, so another tap during the shrink does not start a second closing sequence.
  tutorialCanBeClosed = false;
  for (engine::GameObject* text : {lowText, lowTextNext})
    if (text) engine::DoScale(text->transform(), 0.f, tutorialAppearingSpeed);
  engine::Weak<TutorialAI4Card> self(this);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  // The parts are hidden only when the shrink is over. The weak reference covers a component that
  // is destroyed in between.
  s.AppendInterval(tutorialAppearingSpeed).AppendCallback([self] {
    TutorialAI4Card* t = self.Get();
    if (!t) return;
    Hide(t->darkLowBackground);
    Hide(t->lowText);
    Hide(t->lowTextNext);
    t->tutorialOpened = false;
  });
}

void TutorialAI4Card::OpenHandTutorial() {
  platform::Log("hand tutorial");
  StartTask(Hand());
}

engine::Task TutorialAI4Card::Hand() {
  ShowObject(handOnLevelCompleteGO, true);
  co_await engine::WaitSeconds(1.f);
  Hide(handOnLevelCompleteGO);
}

void TutorialAI4Card::LiftHintButton(bool lift) {
  constexpr int kLift = 100;
  if (!lift) {
    // Restores the recorded orders instead of subtracting the lift, and skips renderers destroyed
    // in the meantime.
    for (auto& [sprite, order] : liftedSprites_)
      if (engine::SpriteRenderer* s = sprite.Get()) s->sortingOrder = order;
    for (auto& [text, order] : liftedTexts_)
      if (engine::TextMesh* t = text.Get()) t->sortingOrder = order;
    liftedSprites_.clear();
    liftedTexts_.clear();
    return;
  }
  // Lifting twice would record lifted values as originals: an order of 5 becomes 105, and a second
  // pass would save 105 and raise it to 205. Filled lists therefore mean the button is already
  // lifted.
  if (!hintButton || !liftedSprites_.empty() || !liftedTexts_.empty()) return;
  for (auto* sprite : hintButton->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    liftedSprites_.emplace_back(engine::Weak<engine::SpriteRenderer>(sprite), sprite->sortingOrder);
    sprite->sortingOrder += kLift;
  }
  for (auto* text : hintButton->GetComponentsInChildren<engine::TextMesh>(true)) {
    liftedTexts_.emplace_back(engine::Weak<engine::TextMesh>(text), text->sortingOrder);
    text->sortingOrder += kLift;
  }
}

void TutorialAI4Card::OpenHintTutorial() {
  tutorialOpened = true;
  hintTutorialOpened = true;
  blocker_.Block();
  // Done after the general block, so the hint button is switched touchable last.
  SetTouchable(hintButton, true);
  LiftHintButton(true);
  // The button was lifted in sorting order just before, so that it can stand out above this dark
  // background.
  ShowObject(darkFullLVLBackground, true);
  Grow(hintText, engine::Vec3::One(), tutorialAppearingSpeed);
  if (handAnimated) {
    handAnimated->transform().SetPosition(hintHandAt);
    handAnimated->SetActive(true);
  }
}

void TutorialAI4Card::CloseHintTutorial() {
  // Stored even when no explanation is on screen, so a player who opens a hint unprompted is not
  // shown it later. Opening the overlay stores nothing; this is what ends it for good.
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetHintTutorialOpened(2);
  if (!hintTutorialOpened) return;
  if (hintText) engine::DoScale(hintText->transform(), 0.f, tutorialAppearingSpeed);
  engine::Weak<TutorialAI4Card> self(this);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  s.AppendInterval(tutorialAppearingSpeed).AppendCallback([self] {
    TutorialAI4Card* t = self.Get();
    if (!t) return;
    Hide(t->darkFullLVLBackground);
    Hide(t->hintText);
    Hide(t->handAnimated);
    // The orders return to normal only after the dark background is hidden, together with the
    // flags and the block.
    t->LiftHintButton(false);
    t->tutorialOpened = false;
    t->hintTutorialOpened = false;
    t->blocker_.Unblock();
  });
}

void TutorialAI4Card::TryToOpenHintTutorialOnSnap(int /*levelNumber*/) {
  rebus::NewModePlayerDatabase* db = Database();
  if (!db || db->GetHintTutorialOpened() || hintTutorialOpened) return;
  // Needs a counter of at least 2. The checks above also keep a page change from reopening an
  // explanation that is still up or shrinking.
  if (db->GetLVLCompleteCounter() > 1) OpenHintTutorial();
}

void TutorialAI4Card::TryToOpenBuyCardTutorial(int lvlNumber) {
  rebus::NewModePlayerDatabase* db = Database();
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  if (!db || !box || tutorialOpened) return;
  // Only state 2, written on closing, stops the band. One that was opened but never closed has
  // state 1 and can appear again.
  if (lvlNumber > 5 && db->GetBuyCardTutorialOpened() != 2 && box->boxNumber == 2) OpenHintBuyCard();
}

void TutorialAI4Card::OpenHintBuyCard() {
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetBuyCardTutorialOpened(1);
  tutorialOpened = true;
  blocker_.Block();
  ShowObject(buyCardTutorialLowBG, true);
  // Every active lock button among the current cards becomes touchable, but the hand points at the
  // first such card that is not opened. Without one, the hand is still shown where it last stood.
  engine::GameObject* firstLocked = nullptr;
  if (levelToLoad)
    for (LevelTileImage* tile : levelToLoad->CurrentCards())
      if (tile->lockButton && tile->lockButton->activeSelf()) {
        SetTouchable(tile->lockButton, true);
        if (!firstLocked && !tile->opened) firstLocked = &tile->gameObject();
      }
  Grow(buyCardTutorialText1, textScale, tutorialAppearingSpeed);
  if (handAnimated) {
    if (firstLocked)
      handAnimated->transform().SetPosition(firstLocked->transform().position() + lockHandOffset);
    handAnimated->SetActive(true);
  }
}

void TutorialAI4Card::CloseHintBuyCard() {
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetBuyCardTutorialOpened(2);
  // The hand goes at once, while the text shrinks and the background waits for the end of the
  // sequence.
  Hide(handAnimated);
  if (buyCardTutorialText1) engine::DoScale(buyCardTutorialText1->transform(), 0.f, tutorialAppearingSpeed);
  engine::Weak<TutorialAI4Card> self(this);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  s.AppendInterval(tutorialAppearingSpeed).AppendCallback([self] {
    TutorialAI4Card* t = self.Get();
    if (!t) return;
    Hide(t->buyCardTutorialLowBG);
    Hide(t->buyCardTutorialText1);
    t->tutorialOpened = false;
    t->blocker_.Unblock();
  });
}

void TutorialAI4Card::TryToOpenFortuneTutorial() {
  rebus::NewModePlayerDatabase* db = Database();
  // Unlike the card band, this one is stopped by state 1 already, so merely having been shown is
  // enough.
  if (db && fortuneOverlay && db->GetFortuneTutorialOpened() == 0) OpenFortuneTutorial();
}

void TutorialAI4Card::OpenFortuneTutorial() {
  // Checked before anything is stored or blocked: without the hook there would be nothing on
  // screen to close.
  if (!fortuneOverlay) return;
  tutorialOpened = true;
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetFortuneTutorialOpened(1);
  blocker_.Block();
  fortuneOverlay(true);
}

void TutorialAI4Card::CloseFortuneTutorial() {
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetFortuneTutorialOpened(2);
  platform::Log("closing fortune tutorial");
  if (fortuneOverlay) fortuneOverlay(false);
  // No shrink is awaited here, so the flag and the block are released in the same call.
  tutorialOpened = false;
  blocker_.Unblock();
}

}  // namespace PictavoNewModeUserPlaymode
