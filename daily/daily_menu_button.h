#pragma once

namespace engine {
class GameObject;
}

namespace rebus::daily {

// The daily mode's parts of the main menu's daily button: a badge that tells whether today's rebus is
// solved (DailyRebusSwitcher), and on the overlay that covers the button while the mode is locked, the
// typed explanation with its dark background and a blocker (DailyNotUnlocked), shown by a tap.
void DecorateDailyButton(engine::GameObject* button, engine::GameObject* lockedOverlay);

}  // namespace rebus::daily
