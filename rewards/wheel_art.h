#pragma once

// The fortune wheel's artwork: the disc with its seven coloured sectors and the amounts they show, the
// pointer, the small wheel of the top bar's button, and the spin button's two pictures.

#include <string>

#include "engine/math.h"

namespace rebus {

// The coins the sector artwork shows, clockwise from sector 0 (the prize table must pay the same).
inline constexpr int kSectorArt[] = {25, 100, 50, 200, 25, 1000, 50};

// The spin button's pictures: free spin and spin for a video.
inline constexpr char kFreeSpinSprite[] = "FreeSpin";
inline constexpr char kAdsSpinSprite[] = "AdsSpin";

// A sector's colour.
engine::Color SectorColour(int sector);
// The rim of a wheel `pixels` across (a gold ring with bulbs around a dark disc); its key. It stays still.
std::string WheelRimSprite(int pixels = 580);
// The face that turns inside that rim: the sectors (sector 0 centred at the top, the others clockwise),
// reaching a pixel under the rim's inner edge; its key.
std::string WheelFaceSprite(int pixels = 580);
// The face's diameter as a share of the wheel's.
float WheelFaceShare(int pixels = 580);
// The pointer, a drop pointing down; its key.
std::string WheelPointerSprite();
// The top bar's button picture: a small wheel with a gold rim; its key.
std::string WheelIconSprite();
// A soft gold glow (a sector's highlight); its key.
std::string WinGlowSprite();
// Registers the spin button's two pictures for a button of that size (FreeSpin orange, AdsSpin teal).
void RegisterSpinButtonSprites(engine::Vec2 size);

}  // namespace rebus
