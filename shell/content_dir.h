#pragma once

#include <string>

namespace rebus {

// The game's content folder: "content" found from the working folder or from the program's folder
// upwards (the one holding "sound/clips.json"); "content" when none is found.
std::string FindContentDir();

}  // namespace rebus
