/*
 * Slides the settings panel in and out and switches between it and a replayed tutorial.
 * OnSettingsPressed blocks the scene's input, and a callback at the end of the slide turns the
 * panel's buttons on; OnSettingsClosed reverses this and releases the input once the panel is
 * away. The opened flag stays true throughout, also while the tutorial replaces the panel, so the
 * scene underneath stays blocked until the closing callback runs.
 */
#include "shell/buttons.h"

#include "core/prefs_keys.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "shell/audio_m.h"
#include "shell/scene_ids.h"

namespace rebus {

namespace {
constexpr char kSoundOff[] = "_0005_S_off";
constexpr char kSoundOn[] = "_0006_S_on";

void EnableTouch(engine::GameObject* object, bool on) {
  if (!object) return;
  // Both are switched because BlockInput turns off colliders, not the buttons' interactable flag.
  if (auto* button = object->GetComponent<engine::Button>()) button->interactable = on;
  if (auto* collider = object->GetComponent<engine::BoxCollider>()) collider->SetEnabled(on);
}
}  // namespace

void Buttons::Start() {
  ShowSoundState();
}

void Buttons::OnSettingsPressed() {
  if (opened || !panel) return;
  opened = true;
  // Must come before BlockInput: colliders already off are not recorded there, so unblocking later
  // does not switch the panel's buttons back on.
  EnableBTNS(false);
  if (backdrop) {
    // Captured before the alpha is zeroed, as the fade's target: a backdrop of alpha 0.7 fades
    // from 0 to 0.7.
    backdropColor_ = backdrop->color;
    backdrop->color = backdropColor_.WithAlpha(0.f);
    backdrop->gameObject().SetActive(true);
  }
  panel->SetActive(true);
  panel->transform().SetLocalPosition({0, kParkedY, 0});
  BlockInput(true);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(panel);
  s.Append(engine::DoLocalMoveY(panel->transform(), 0.f, fallingSpeed).SetEase(engine::Ease::OutBack));
  if (backdrop) s.Join(engine::DoFade(*backdrop, backdropColor_.a, fallingSpeed));
  // The component can be gone before the slide ends, so the callback holds it weakly.
  engine::Weak<Buttons> self(this);
  s.AppendCallback([self] {
    Buttons* b = self.Get();
    if (!b) return;
    engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
    if (b->tutorButton && prefs && prefs->HasKey(keys::kTut)) b->tutorButton->SetActive(true);
    b->EnableBTNS(true);
  });
}

void Buttons::OnSettingsClosed() {
  // opened stays true during the slide away, so closing_ is what stops a second press from
  // starting it again.
  if (!opened || closing_ || !panel) return;
  closing_ = true;
  // Stops an opening still in progress, whose last callback would turn the buttons on during the
  // close.
  engine::KillTweens(panel);
  EnableBTNS(false);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(panel);
  s.Append(engine::DoLocalMoveY(panel->transform(), kParkedY, fallingSpeed).SetEase(engine::Ease::InBack));
  if (backdrop) s.Join(engine::DoFade(*backdrop, 0.f, fallingSpeed));
  engine::Weak<Buttons> self(this);
  s.AppendCallback([self] {
    Buttons* b = self.Get();
    if (!b) return;
    b->panel->SetActive(false);
    if (b->backdrop) {
      // Without this the next opening would capture alpha 0 and fade the backdrop from 0 to 0.
      b->backdrop->color = b->backdropColor_;
      b->backdrop->gameObject().SetActive(false);
    }
    b->opened = false;
    b->closing_ = false;
    b->EnableBTNS(false);
    b->BlockInput(false);
  });
}

void Buttons::BlockInput(bool block) {
  block ? blocker_.Block() : blocker_.Unblock();
}

void Buttons::EnableBTNS(bool active) {
  for (engine::GameObject* button : childrenButtons) EnableTouch(button, active);
}

void Buttons::ShowSoundState() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  // A missing store or key counts as sound on.
  const bool on = !prefs || !prefs->HasKey(keys::kVolume) || prefs->GetFloat(keys::kVolume) != 0.f;
  if (soundSprite) soundSprite->sprite = on ? kSoundOn : kSoundOff;
}

void Buttons::onSound() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (!prefs) return;
  const bool wasOn = prefs->GetFloat(keys::kVolume) != 0.f;
  const float volume = wasOn ? 0.f : 1.f;
  if (engine::GameObject* audio = engine::FindObject("AudioM")) {
    if (auto* manager = audio->GetComponent<AudioM>()) manager->SetVolume(volume);
  }
  if (soundSprite) soundSprite->sprite = wasOn ? kSoundOff : kSoundOn;
  prefs->SetFloat(keys::kVolume, volume);
  prefs->Save();
}

void Buttons::OpenTutorial() {
  if (tutorial_) return;
  // Made before the panel is hidden, so a missing template leaves the settings as they were.
  engine::GameObject* tutorial = engine::Instantiate(tutorialTemplate, tutorialParent);
  if (!tutorial) {
    platform::Logf("no tutorial template {}", tutorialTemplate);
    return;
  }
  if (panel) panel->SetActive(false);
  tutorial_ = tutorial;
  // One dim layer: the tutorial's own backdrop stands in for the settings panel's while it shows.
  if (backdrop && tutorialBackdrop) backdrop->gameObject().SetActive(false);
  if (tutorialBackdrop) {
    tutorialBackdrop->SetActive(true);
    // BlockInput may have turned this collider off along with others in the scene.
    if (auto* blocker = tutorialBackdrop->GetComponent<engine::BoxCollider>()) blocker->SetEnabled(true);
  }
  engine::GameObject* ok = tutorial->Find("BackTutBtn");
  if (!ok) return;
  ok->SetActive(true);
  if (engine::SceneManager::GetActiveScene().buildIndex == scenes::kBoxMode) {
    engine::Vec3 p = ok->transform().localPosition();
    ok->transform().SetLocalPosition({p.x, p.y, -0.4f});
    if (auto* collider = tutorial->GetComponent<engine::BoxCollider>()) collider->center.z = -0.5f;
  }
  // From here TutorialShowing is true, and the back key acts on the tutorial rather than the
  // panel.
  buttonTutorialOk = ok;
  if (auto* button = ok->GetComponent<engine::Button>()) {
    engine::Weak<Buttons> self(this);
    button->onClick.Subscribe([self] {
      if (Buttons* b = self.Get()) b->CloseTutorial();
    });
  }
}

void Buttons::CloseTutorial() {
  buttonTutorialOk.Reset();
  if (engine::GameObject* tutorial = tutorial_.Get()) engine::Destroy(tutorial);
  tutorial_.Reset();
  if (tutorialBackdrop) tutorialBackdrop->SetActive(false);
  if (backdrop && opened) backdrop->gameObject().SetActive(true);
  if (panel) panel->SetActive(true);
}

}  // namespace rebus
