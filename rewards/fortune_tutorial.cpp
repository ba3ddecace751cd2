/*
 * Plays the wheel button's tutorial as two tween sequences, one that brings the dark layer, text
 * and hand in and one that takes them out. Awake() records how the scene looks at rest,
 * OpenTutorial() departs from those values and CloseTutorial() puts them back. The state saved in
 * player prefs links it to the wheel window, which closes the tutorial when it reads 1.
 */
#include "rewards/fortune_tutorial.h"

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"

namespace rebus {

namespace {
constexpr engine::Vec3 kHandAtButton{-0.85f, 4.8f, -9.71f};

void SetState(int state) {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  prefs->SetInt(keys::kFortuneWheelTutorial, state);
  prefs->Save();
}

engine::SpriteRenderer* ButtonSprite(const engine::Weak<engine::GameObject>& button) {
  engine::GameObject* b = button.Get();
  return b ? b->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

// The object fields must be set by the time this runs, as the resting values are read just once; a
// missing object leaves its value at the default.
void FortuneTutorial::Awake() {
  if (engine::GameObject* h = hand.Get()) handStart_ = h->transform().localPosition();
  if (engine::SpriteRenderer* bg = darkBackground.Get()) background_ = bg->color;
  if (engine::SpriteRenderer* sprite = ButtonSprite(wheelButton)) buttonOrder_ = sprite->sortingOrder;
  if (engine::GameObject* b = wheelButton.Get()) buttonPosition_ = b->transform().localPosition();
}

void FortuneTutorial::OpenTutorial() {
  if (disableTopButtons) disableTopButtons();
  tutorialOpened = true;
  engine::SpriteRenderer* bg = darkBackground.Get();
  if (bg) bg->color = background_.WithAlpha(0);
  engine::Weak<FortuneTutorial> self(this);
  engine::Sequence sequence = engine::NewSequence();
  sequence.AppendCallback([self] {
    FortuneTutorial* t = self.Get();
    if (t == nullptr) return;
    if (engine::GameObject* b = t->wheelButton.Get()) {
      b->SetActive(true);
      // Worked out from the recorded place, not the current one, so opening again does not move
      // the button further each time.
      b->transform().SetLocalPosition(t->buttonPosition_ + engine::Vec3(0, 0, 0.5f));
    }
    // Raises the button's drawing order by 100 over its recorded one, to lift it above the dark
    // layer.
    if (engine::SpriteRenderer* sprite = ButtonSprite(t->wheelButton))
      sprite->sortingOrder = t->buttonOrder_ + 100;
    if (engine::SpriteRenderer* layer = t->darkBackground.Get()) {
      layer->gameObject().SetActive(true);
      layer->transform().SetLocalScale(engine::Vec3::One());
    }
    if (engine::GameObject* text = t->hintText.Get()) text->SetActive(true);
    SetState(1);
  });
  if (bg) sequence.Append(engine::DoColor(*bg, background_, tutorialAppearingSpeed));
  if (engine::GameObject* text = hintText.Get())
    sequence.Append(engine::DoScale(text->transform(), 1.f, tutorialAppearingSpeed));
  sequence.AppendCallback([self] {
    FortuneTutorial* t = self.Get();
    if (t == nullptr) return;
    if (engine::GameObject* h = t->hand.Get()) {
      h->transform().SetLocalPosition(kHandAtButton);
      h->SetActive(true);
    }
  });
  sequence.SetTarget(&gameObject());
}

void FortuneTutorial::CloseTutorial() {
  // Saved at once instead of after the fade, so quitting halfway still leaves the tutorial closed.
  SetState(2);
  engine::Weak<FortuneTutorial> self(this);
  engine::Sequence sequence = engine::NewSequence();
  if (engine::SpriteRenderer* bg = darkBackground.Get()) {
    sequence.Append(engine::DoColor(*bg, background_.WithAlpha(0), tutorialAppearingSpeed));
  } else {
    // Without a dark layer this pause stands in for its fade, so the clean-up below still comes
    // after tutorialAppearingSpeed seconds, the time FortuneScript waits before it opens the
    // window.
    sequence.AppendInterval(tutorialAppearingSpeed);
  }
  if (engine::GameObject* text = hintText.Get())
    sequence.Join(engine::DoScale(text->transform(), 0.f, tutorialAppearingSpeed));
  sequence.AppendCallback([self] {
    FortuneTutorial* t = self.Get();
    if (t == nullptr) return;
    if (engine::SpriteRenderer* sprite = ButtonSprite(t->wheelButton)) sprite->sortingOrder = t->buttonOrder_;
    if (engine::GameObject* b = t->wheelButton.Get()) b->transform().SetLocalPosition(t->buttonPosition_);
    if (engine::SpriteRenderer* layer = t->darkBackground.Get()) {
      // The full colour comes back just as the layer is shrunk to nothing and switched off, so it
      // does not flash up. OpenTutorial() sets alpha 0 and full scale again.
      layer->color = t->background_;
      layer->transform().SetLocalScale({0, 0, 0});
      layer->gameObject().SetActive(false);
    }
    if (engine::GameObject* text = t->hintText.Get()) text->SetActive(false);
    if (engine::GameObject* h = t->hand.Get()) {
      h->SetActive(false);
      h->transform().SetLocalPosition(t->handStart_);
    }
    if (t->enableTopButtons) t->enableTopButtons();
    t->tutorialOpened = false;
  });
  sequence.SetTarget(&gameObject());
}

}  // namespace rebus
