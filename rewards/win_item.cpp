/*
 * Builds the fixed prize table and draws one entry from it by a random index.
 */
#include "rewards/win_item.h"

#include "engine/random.h"

namespace rebus {

std::array<RewardItem, kWheelSectors> BuildPrizeTable() {
  constexpr int kCoins[kWheelSectors] = {25, 100, 50, 200, 25, 1000, 50};
  std::array<RewardItem, kWheelSectors> table{};
  // Each entry carries its own index: table[3] is {3, 200}.
  for (int i = 0; i < kWheelSectors; ++i) table[i].winItem = {i, kCoins[i]};
  return table;
}

RewardItem PickPrize(engine::Random& random) {
  const auto table = BuildPrizeTable();
  return table[random.Range(0, kWheelSectors)];
}

}  // namespace rebus
