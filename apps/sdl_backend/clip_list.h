#pragma once

#include <string>

namespace engine {
class Assets;
}

namespace engine::sdl {

// Registers the sound clips listed in `dir`/clips.json (an object of clip name → file name in that folder;
// members that are not file names, such as lists of clip names, are skipped; clips registered before
// keep theirs). Returns how many were registered; a missing or broken list is logged and registers none.
int RegisterSoundClips(Assets& assets, const std::string& dir);

// The content sound folder ("content/sound") found from the working folder or the program's folder
// upwards; empty when there is none.
std::string FindSoundDir();

}  // namespace engine::sdl
