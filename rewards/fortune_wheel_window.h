#pragma once

// The fortune wheel's window as every scene shows it: a dark cover, the title, the window's own coin
// counter (where the prize flies), the close button, the wheel with its seven sectors under a pointer,
// the "+N" label, the spin button in its states and a line about the free spins.

#include <functional>

#include "engine/math.h"
#include "shell/ui/widgets.h"

namespace engine {
class GameObject;
}

namespace rebus {

class FortuneScript;
class WheelControllerNew;

// Where the window goes and what it switches while it shows.
struct FortuneWheelDef {
  float depth = -15.f;  // local z of the window's root under its parent
  // The scene's other canvas, hidden while the window shows (none: nothing is hidden).
  engine::GameObject* otherCanvas = nullptr;
  // The scene's touch input for the sprite interface (off while the window is open).
  std::function<void(bool on)> setSpriteTouch;
  // Seconds from the press before the wheel heads for its prize unless stopped.
  float timeDelay = 5.f;
};

// The made window. Its root "FortuneWheel" stays active; the window "Fortune" shows while it is open.
struct FortuneWheelParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* window = nullptr;  // "Fortune"; its first child is the wheel body "Wheel"
  FortuneScript* script = nullptr;
  WheelControllerNew* wheel = nullptr;
  ui::ButtonParts spin;                                  // "SpinBtn"
  ui::ButtonParts close;                                 // "CloseBtn"
  ui::Label wonText;                                     // "WonText", hidden
  ui::Label info;                                        // "SpinInfo"
  ui::CoinCounter coins;                                 // "CoinPanel"
  engine::GameObject* barrier = nullptr;                 // "FortuneBarrier", hidden
  operator engine::GameObject*() const { return root; }  // NOLINT: a handle stands for its object
};

// Builds the window under `parent` (hidden; FortuneScript::Show opens it). Inside a scene builder, or with
// everything wired before the returned root becomes active.
FortuneWheelParts BuildFortuneWheelWindow(engine::GameObject* parent, const FortuneWheelDef& def = {});

// The top bar's wheel button "Fortune/FortuneBTN": a small wheel (one sprite, so a tutorial can lift it)
// with a badge "FortuneBadge" beside it while a free spin is left; it wobbles then.
ui::ButtonParts MakeFortuneWheelButton(engine::GameObject* parent, engine::Vec3 at, ui::Layer layer,
                                       std::function<void()> onClick, float diameter = 0.95f);

}  // namespace rebus
