/*
 * Accumulates coins under one store key until they are either dropped or moved into the wallet.
 */
#include "core/pending_prize.h"

#include <algorithm>

#include "core/prefs_keys.h"
#include "core/saturating.h"
#include "core/wallet.h"
#include "engine/player_prefs.h"

namespace rebus::pending_prize {

void Keep(engine::PlayerPrefs& prefs, int amount) {
  if (amount <= 0) return;
  // Adds to what is already held, so keeping 10 and then 5 leaves 15 pending.
  prefs.SetInt(keys::kPendingLevelPrize, AddSaturating(Amount(prefs), amount));
}

int Amount(const engine::PlayerPrefs& prefs) {
  return std::max(0, prefs.GetInt(keys::kPendingLevelPrize));
}

int Take(engine::PlayerPrefs& prefs) {
  const int amount = Amount(prefs);
  if (prefs.HasKey(keys::kPendingLevelPrize)) prefs.DeleteKey(keys::kPendingLevelPrize);
  return amount;
}

int Pay(engine::PlayerPrefs& prefs) {
  if (!prefs.HasKey(keys::kPendingLevelPrize)) return 0;
  const int amount = Take(prefs);
  // Runs after Take because Grant's save must include the deletion; deleting afterwards would
  // leave it unflushed.
  wallet::Grant(prefs, amount);  // flushes the forgetting with the coins
  return amount;
}

}  // namespace rebus::pending_prize
