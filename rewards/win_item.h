#pragma once

#include <array>

namespace engine {
class Random;
}

namespace rebus {

// A prize of the fortune wheel: the index of its sector and the coins it grants.
struct WinItem {
  int itemPosition = 0;
  int multiplyTicket = 0;
};

// The prize of a spin.
struct RewardItem {
  WinItem winItem;
};

// The wheel's number of sectors.
inline constexpr int kWheelSectors = 7;

// The prize table, in sector order: 25, 100, 50, 200, 25, 1000, 50 coins.
std::array<RewardItem, kWheelSectors> BuildPrizeTable();
// One prize of the table, every entry with the same chance.
RewardItem PickPrize(engine::Random& random);

}  // namespace rebus
