/*
 * Redraws the wheel window and the top bar's wheel button each frame from state that other classes
 * own. It reads the window's announced state, the wheel's flags, the spin button and the stored
 * spins, and writes only labels, tints, positions and visibility. No events are involved, so a
 * change made elsewhere shows at the next Update().
 */
#include "rewards/fortune_wheel_look.h"

#include <cmath>

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "platform/device.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_spins.h"
#include "rewards/rewards_texts.h"
#include "rewards/wheel_art.h"
#include "rewards/wheel_controller_new.h"

namespace rebus {

namespace {

namespace t = rewards_texts;

constexpr engine::Color kDimmed{0.72f, 0.72f, 0.72f, 1.f};

int FreeSpins() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  return prefs ? SpinsWithoutVideo(*prefs) : 0;
}

void SetText(engine::TextMesh* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

// The order of the tests matters. Spinning overrides the rest, and the sprite is checked before
// the state because the window announces active both for a free spin and for a video that is
// ready; only the picture tells them apart.
std::string FortuneWheelLook::SpinText() const {
  const FortuneScript* s = window.Get();
  const WheelControllerNew* w = wheel.Get();
  if (s == nullptr) return {};
  if (w && w->wheelIsSpinningATM) return t::kSpinning;
  const engine::SpriteRenderer* sprite = spinSprite.Get();
  if (sprite && sprite->sprite == kFreeSpinSprite) return t::kSpinFree;
  switch (s->spinBTNState) {
    case SpinBTNState::active:
      return t::kSpinForVideo;
    case SpinBTNState::loading:
      return t::kSpinLoading;
    case SpinBTNState::disabled:
      return t::kSpinOffline;
  }
  return {};
}

void FortuneWheelLook::Update() {
  WheelControllerNew* w = wheel.Get();
  const bool spinning = w && w->wheelIsSpinningATM;
  engine::GameObject* won = wonText.Get();
  // A new spin takes the last prize's label away; the prize's sector glows while its label shows.
  if (won && spinning && !w->response && won->activeSelf()) won->SetActive(false);
  if (w) {
    for (const Follower& follower : followers) {
      engine::GameObject* o = follower.object.Get();
      if (o == nullptr) continue;
      // Only the body's height is added, as the slide is vertical. A pointer resting at y 2.78
      // stands at 14.78 while the body is at 12, and is back at 2.78 when the body reaches 0.
      const engine::Vec3 at = follower.offset + engine::Vec3(0, w->transform().localPosition().y, 0);
      if (o->transform().localPosition() != at) o->transform().SetLocalPosition(at);
    }
    // -1 matches no index, so without a visible prize label every area is switched off.
    const int lit = won && won->activeSelf() && WheelControllerNew::rewardItem
                        ? WheelControllerNew::rewardItem->winItem.itemPosition
                        : -1;
    for (size_t i = 0; i < w->_winAreas.size(); ++i) {
      if (engine::GameObject* area = w->_winAreas[i].Get()) {
        const bool on = static_cast<int>(i) == lit;
        if (area->activeSelf() != on) area->SetActive(on);
      }
    }
  }

  SetText(spinLabel.Get(), SpinText());
  if (engine::SpriteRenderer* sprite = spinSprite.Get()) {
    const engine::Button* button = spinButton.Get();
    const bool pressable = !spinning && button && button->enabled() && button->interactable;
    sprite->color = pressable ? engine::Color::White() : kDimmed;
  }
  const int spins = FreeSpins();
  if (spins > 0) {
    SetText(info.Get(), t::kFreeSpinsLeft + std::to_string(spins));
  } else {
    SetText(info.Get(), platform::IsNetworkReachable() ? t::kNoFreeSpins : t::kNoFreeSpinsOffline);
  }
}

void WheelButtonLook::Update() {
  const bool freeSpin = FreeSpins() > 0;
  if (engine::GameObject* b = badge.Get(); b && b->activeSelf() != freeSpin) b->SetActive(freeSpin);
  engine::Vec3 euler = transform().localEulerAngles();
  float z = 0;
  if (freeSpin) {
    // A short wobble every three seconds calls the player to the free spin.
    wobbleClock_ = std::fmod(wobbleClock_ + engine::Time::deltaTime(), 3.0);
    // The wobble fills the first 0.6 of each 3 seconds. 31.4 radians a second is about five swings
    // a second, so three fit in, and the last factor shrinks them from 12 degrees to 0. At 0.05 s
    // the sine is about 1 and z is about 12 * 0.92 = 11.
    if (wobbleClock_ < 0.6)
      z = 12.f * static_cast<float>(std::sin(wobbleClock_ * 31.4) * (1 - wobbleClock_ / 0.6));
  }
  if (euler.z != z) {
    euler.z = z;
    transform().SetLocalEulerAngles(euler);
  }
}

}  // namespace rebus
