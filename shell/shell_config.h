#pragma once

#include <string>
#include <vector>

#include "platform/settings.h"

namespace rebus {

// What the shell's scenes are built with.
struct ShellConfig {
  platform::Settings settings;             // outside addresses, keys, store links
  std::string contentDir = "content";      // the game's content folder
  std::vector<std::string> fortuneSounds;  // the fortune wheel's clips
  float transitionTime = 0.5f;             // seconds of the closing animation of a scene change
  bool boxModeBuilt = false;               // the box-mode scene exists (its menu button is shown)
  bool dailyModeBuilt = false;             // the daily-rebus scene exists (its menu button is shown)
};

}  // namespace rebus
