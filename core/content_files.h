#pragma once

#include <string>

namespace rebus {

// The game's content folder: $REBUS_CONTENT_DIR when it names a folder; otherwise "content" found from
// the working folder or the program's folder upwards (the one holding "regular/levels_new.xml" or
// "sound/clips.json"); "content" when none is found. The composition root finds it once and hands it down.
std::string FindContentDir();

// A whole text file, or empty (logged "cannot read <path>") when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace rebus
