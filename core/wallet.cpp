/*
 * Keeps the coin balance as one stored integer: each change passes through Write, which clamps and
 * saves, and the overloads without a store forward to the engine's.
 */
#include "core/wallet.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"

namespace rebus::wallet {
namespace {

engine::PlayerPrefs& EnginePrefs() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  assert(prefs && "the engine has no preferences store");
  return *prefs;
}

// Takes long long so that a sum beyond int arrives intact: INT_MAX + 5 is stored as INT_MAX.
void Write(engine::PlayerPrefs& prefs, long long amount) {
  prefs.SetInt(keys::kMoney, static_cast<int>(std::clamp<long long>(amount, 0, INT_MAX)));
  prefs.Save();
}

}  // namespace

int Balance(const engine::PlayerPrefs& prefs) {
  // A negative stored value reads as 0, so granting 10 over a stored -3 gives 10, not 7.
  return std::max(0, prefs.GetInt(keys::kMoney));
}

int Grant(engine::PlayerPrefs& prefs, int amount) {
  Write(prefs, static_cast<long long>(Balance(prefs)) + std::max(0, amount));
  return Balance(prefs);
}

bool TrySpend(engine::PlayerPrefs& prefs, int price) {
  // A negative price counts as 0, so it can't add coins.
  price = std::max(0, price);
  const int balance = Balance(prefs);
  if (balance < price) return false;
  Write(prefs, static_cast<long long>(balance) - price);
  return true;
}

void Set(engine::PlayerPrefs& prefs, int amount) {
  Write(prefs, amount);
}

bool AffectsBalance(const std::string& key) {
  return key == keys::kMoney || key.empty();
}

int Balance() {
  return Balance(EnginePrefs());
}
int Grant(int amount) {
  return Grant(EnginePrefs(), amount);
}
bool TrySpend(int price) {
  return TrySpend(EnginePrefs(), price);
}
void Set(int amount) {
  Set(EnginePrefs(), amount);
}

}  // namespace rebus::wallet
