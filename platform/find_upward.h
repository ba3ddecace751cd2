#pragma once

#include <string>

namespace platform {

// Looks for the file `relative` (e.g. "config/default.json") in the working folder, the program's folder
// and up to five folders above each; the full path of the first found, or empty.
std::string FindUpward(const std::string& relative);

}  // namespace platform
