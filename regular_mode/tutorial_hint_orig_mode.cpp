/*
 * Puts the hint button in front of a backdrop with a text and a hand, then returns it to its
 * place. The level-opened event keeps hintButton current, and a snap opens the tutorial once
 * enough levels are complete. Opening saves the button's orders and position in saved_ before
 * changing them; closing plays a shrink whose completion calls Restore. tutorialOpened stays set
 * from opening until Restore has finished.
 */
#include "regular_mode/tutorial_hint_orig_mode.h"

#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/rebus_move_ai.h"

namespace rebus {

namespace {
constexpr int kRaisedOrders = 100;
constexpr float kButtonDepth = -18.75f;

// Visits sprites first, then texts. Saving and restoring match orders by position in this
// sequence, so both must go through here.
template <typename F>
void ForEachDrawable(engine::GameObject* root, F&& f) {
  for (auto* s : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) f(s->sortingOrder);
  for (auto* t : root->GetComponentsInChildren<engine::TextMesh>(true)) f(t->sortingOrder);
}
}  // namespace

void TutorialHintOrigMode::Awake() {
  // Kept because opening overwrites the backdrop's colour with a transparent one and needs this as
  // the fade's target.
  if (backdrop) backdropColor = backdrop->color;
  if (!playerDB && NewGameManager::instance) playerDB = NewGameManager::instance->playerDB;
}

void TutorialHintOrigMode::OnEnable() {
  NewGameManager* manager = NewGameManager::instance;
  if (manager && manager->links.levelOpenedEvent) {
    levelOpenedEvent_ = manager->links.levelOpenedEvent();
    if (levelOpenedEvent_)
      levelOpenedSub_ = levelOpenedEvent_->Subscribe([this](bool opened) { LevelOpened(opened); });
  }
}

void TutorialHintOrigMode::OnDisable() {
  // The map may be gone already when the scene unloads: ask the link again before unsubscribing.
  NewGameManager* manager = NewGameManager::instance;
  engine::Event<bool>* current =
      manager && manager->links.levelOpenedEvent ? manager->links.levelOpenedEvent() : nullptr;
  // The stored pointer is only compared until it proves to be the event the link still returns; a
  // destroyed one is never dereferenced.
  if (levelOpenedEvent_ && current == levelOpenedEvent_) levelOpenedEvent_->Unsubscribe(levelOpenedSub_);
  levelOpenedEvent_ = nullptr;
}

void TutorialHintOrigMode::LevelOpened(bool opened) {
  if (!opened) {
    hintButton.Reset();
    return;
  }
  NewGameManager* manager = NewGameManager::instance;
  RebusMoveAI* view = manager ? manager->stageView.Get() : nullptr;
  engine::GameObject* field = view ? view->spawnedTextInput.Get() : nullptr;
  hintButton = field ? field->Find("HintBtn") : engine::FindObject("HintBtn", true);
}

void TutorialHintOrigMode::TryToOpenHintTutorialOnSnap() {
  if (!playerDB || tutorialOpened || playerDB->GetHintTutorialOpened()) return;
  // A counter of 0 or 1 is too early; 2 is the first value that opens the tutorial.
  if (playerDB->GetLVLCompleteCounter() > 1) OpenHintTutorial();
}

void TutorialHintOrigMode::OpenHintTutorial() {
  if (tutorialOpened) return;
  NewGameManager* manager = NewGameManager::instance;
  if (manager) CallLink(manager->links.enableTopButtons, false);
  tutorialOpened = true;
  if (!hintButton) LevelOpened(true);
  if (backdrop) backdrop->color = backdropColor.WithAlpha(0.f);
  if (engine::GameObject* button = hintButton.Get()) {
    button->SetActive(true);
    // Captured once and before the raise, so saved_ holds resting values: an order of 5 is saved
    // as 5, shown as 105 and later set back to 5.
    if (!saved_.captured) {
      ForEachDrawable(button, [this](int& order) { saved_.orders.push_back(order); });
      saved_.position = button->transform().localPosition();
      saved_.captured = true;
    }
    ForEachDrawable(button, [](int& order) { order += kRaisedOrders; });
    engine::Vec3 p = saved_.position;
    p.z = kButtonDepth;
    button->transform().SetLocalPosition(p);
  }
  if (backdrop) {
    backdrop->gameObject().SetActive(true);
    engine::DoColor(*backdrop, backdropColor, tutorialAppearingSpeed).SetTarget(&backdrop->gameObject());
  }
  if (tutorialText) {
    tutorialText->SetActive(true);
    tutorialText->transform().SetLocalScale({0.f, 0.f, 0.f});
    // The hand appears only after the text has grown in; the weak reference covers its destruction
    // meanwhile.
    engine::Weak<engine::GameObject> handRef(hand);
    engine::DoScale(tutorialText->transform(), 1.f, tutorialAppearingSpeed)
        .SetTarget(tutorialText)
        .OnComplete([handRef] {
          if (engine::GameObject* h = handRef.Get()) h->SetActive(true);
        });
  } else if (hand) {
    hand->SetActive(true);
  }
}

void TutorialHintOrigMode::CloseHintTutorial() {
  // Recorded even when nothing is showing, so TryToOpenHintTutorialOnSnap will not open it later.
  if (playerDB) playerDB->SetHintTutorialOpened(2);
  if (!tutorialOpened) return;
  if (backdrop) {
    engine::DoColor(*backdrop, backdropColor.WithAlpha(0.f), tutorialAppearingSpeed)
        .SetTarget(&backdrop->gameObject());
  }
  engine::Weak<TutorialHintOrigMode> self(this);
  // Without a text an empty tween of the same length stands in, so Restore still waits for the
  // backdrop to fade.
  engine::Tween shrink = tutorialText
                             ? engine::DoScale(tutorialText->transform(), 0.f, tutorialAppearingSpeed)
                             : engine::DoFloat([] { return 0.f; }, [](float) {}, 1.f, tutorialAppearingSpeed);
  if (tutorialText) shrink.SetTarget(tutorialText);
  shrink.OnComplete([self] {
    if (TutorialHintOrigMode* t = self.Get()) t->Restore();
  });
}

void TutorialHintOrigMode::Restore() {
  // The button may have gone with its answer field; the backdrop, text and hand are still reset.
  if (engine::GameObject* button = hintButton.Get(); button && saved_.captured) {
    size_t i = 0;
    ForEachDrawable(button, [this, &i](int& order) {
      if (i < saved_.orders.size()) order = saved_.orders[i++];
    });
    button->transform().SetLocalPosition(saved_.position);
  }
  if (backdrop) {
    backdrop->gameObject().SetActive(false);
    // The fade left it transparent; the full colour goes back once it is hidden.
    backdrop->color = backdropColor;
    backdrop->transform().SetLocalScale(engine::Vec3::One());
  }
  if (tutorialText) tutorialText->SetActive(false);
  if (hand) hand->SetActive(false);
  // Cleared last, so OpenHintTutorial returns early while the closing shrink is running.
  tutorialOpened = false;
}

}  // namespace rebus
