/*
 * Compares a price with the shown coin count; nothing is deducted.
 */
#include "core/coin_spender.h"

#include "core/coins.h"
#include "engine/game_object.h"
#include "platform/log.h"

namespace rebus {

bool CoinSpender::CanRemoveCoins(int amount) {
  if (!coins) coins = GetComponent<Coins>();
  if (!coins) {
    platform::Log("CoinSpender has no coin counter");
    return false;
  }
  // Subtracts in long long, so a large negative amount cannot overflow.
  return static_cast<long long>(coins->coinsCurrent) - amount >= 0;
}

}  // namespace rebus
