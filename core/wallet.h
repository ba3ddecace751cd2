#pragma once

#include <string>

namespace engine {
class PlayerPrefs;
}

namespace rebus::wallet {

// The player's coins: one integer under "money" in the preferences store, shared by every mode.
// Every change is written and flushed at once and stays within 0 … INT_MAX (it saturates, never wraps).
// Every write is announced by the store's OnChanged with the key "money" (the empty key after a
// DeleteAll); the coin counters (Coins) follow it, so a writer refreshes nothing by hand.

// The coins the player holds.
int Balance(const engine::PlayerPrefs& prefs);
// Adds amount (a negative amount counts as 0), saturating at INT_MAX; flushes. The new balance.
int Grant(engine::PlayerPrefs& prefs, int amount);
// Takes price (0 or more) when the balance covers it and flushes; false with nothing changed otherwise.
bool TrySpend(engine::PlayerPrefs& prefs, int price);
// Sets the balance outright (start values, a reset), clamped to 0 … INT_MAX; flushes.
void Set(engine::PlayerPrefs& prefs, int amount);

// Whether a change of the store announced with `key` may have changed the coins.
bool AffectsBalance(const std::string& key);

// The same on the engine's preferences store.
int Balance();
int Grant(int amount);
bool TrySpend(int price);
void Set(int amount);

}  // namespace rebus::wallet
