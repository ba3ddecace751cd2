#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace rebus {

class Coins;

// Tells whether the coins on screen cover a price.
class CoinSpender : public engine::Component {
 public:
  // The counter it checks (the Coins on the same object when unset).
  engine::Weak<Coins> coins;

  // coinsCurrent minus amount is 0 or more; false without a counter.
  bool CanRemoveCoins(int amount);
};

}  // namespace rebus
