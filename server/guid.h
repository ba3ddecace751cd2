#pragma once

#include <string>

namespace rebus {

// A new random identifier in the 8-4-4-4-12 hexadecimal form (version 4).
std::string NewGuid();

}  // namespace rebus
