#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace engine {
class GameObject;
}

namespace rebus {

// What the shell's scenes are built with.
struct ShellConfig {
  platform::Settings settings;             // outside addresses, keys, store links
  std::string contentDir = "content";      // the game's content folder
  std::vector<std::string> fortuneSounds;  // the fortune wheel's clips
  float transitionTime = 0.5f;             // seconds of the closing animation of a scene change
  bool boxModeBuilt = false;               // the box-mode scene exists (its menu button is shown)
  bool dailyModeBuilt = false;             // the daily-rebus scene exists (its menu button is shown)
  // Adds the daily mode's own parts to the menu's daily button and to the overlay that covers it while
  // the mode is locked (which then explains itself); unset: the overlay types the shell's explanation.
  std::function<void(engine::GameObject* button, engine::GameObject* lockedOverlay)> decorateDailyButton;
};

}  // namespace rebus
