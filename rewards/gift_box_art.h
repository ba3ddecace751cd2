#pragma once

#include <string>

namespace rebus {

// A closed gift box with a ribbon and a bow, in one of two colourings (0 pink, 1 teal); its key.
std::string GiftBoxSprite(int variant);
// A white puff of cloud; its key.
std::string CloudPuffSprite();

}  // namespace rebus
