#pragma once

namespace engine {
class PlayerPrefs;
}

namespace rebus::pending_prize {

// The coins of a solve are kept in the store with the solve ("pendingLevelPrize") and paid when its
// window closes; a game closed or killed before that pays them at its next start. Nothing is lost and
// nothing is paid twice: the payment and the forgetting go to disk in one flush.

// Adds amount (0 or less: nothing) to the pending prize. Does not flush (the solve's flush does).
void Keep(engine::PlayerPrefs& prefs, int amount);
// The pending coins (0 when none are kept).
int Amount(const engine::PlayerPrefs& prefs);
// Forgets the pending prize without paying it; the coins it held. Does not flush.
int Take(engine::PlayerPrefs& prefs);
// Pays the pending prize into the wallet and forgets it, in one flush; the coins paid.
int Pay(engine::PlayerPrefs& prefs);

}  // namespace rebus::pending_prize
