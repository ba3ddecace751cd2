#pragma once

#include <string>
#include <vector>

namespace rebus {

// What the clip list names beside the clips themselves.
struct SoundClipList {
  std::vector<std::string> fortuneSounds;  // the fortune wheel's clips, in list order
  int registered = 0;                      // clips registered with the engine's assets
};

// Reads "clips.json" of a sound folder (clip name -> file name, "fortuneSounds" -> clip names) and
// registers every clip whose file exists with the running engine's assets. A missing or unreadable list
// is logged and registers nothing.
SoundClipList RegisterSoundClips(const std::string& soundDir);

}  // namespace rebus
