/*
 * Keeps an on-screen number in step with one integer key of the preferences store. Enabling reads
 * the key and subscribes to the store, and each change of the key redraws the number until
 * disabling. Writes to the "money" key go through the wallet, those to other keys straight to the
 * store.
 */
#include "core/coins.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include <fmt/format.h>

#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"

namespace rebus {

void Coins::OnEnable() {
  DisplayUpdatedCoins();
  subscribed_ = &Store();
  changed_ = subscribed_->OnChanged.Subscribe([this](const std::string& key) {
    if (key == prefsCoinsKey || key.empty()) DisplayUpdatedCoins();  // empty: every key was deleted
  });
}

void Coins::OnDisable() {
  // The store may have been replaced (a test's fresh store) since the counter subscribed.
  engine::Engine* running = engine::Engine::TryGet();
  // The remembered pointer is followed only while it equals a store still in use; a replaced one
  // may already be destroyed.
  if (subscribed_ && (prefs == subscribed_ || (running && running->prefs() == subscribed_))) {
    subscribed_->OnChanged.Unsubscribe(changed_);
  }
  subscribed_ = nullptr;
}

void Coins::DisplayCoins() {
  if (!coinsText) coinsText = GetComponent<engine::TextMesh>();
  if (coinsText) coinsText->text = fmt::format("{0}", coinsCurrent);
}

void Coins::DisplayUpdatedCoins() {
  coinsCurrent = Store().GetInt(prefsCoinsKey);
  DisplayCoins();
}

void Coins::AddCoins(int amount) {
  if (prefsCoinsKey == keys::kMoney) {
    if (amount >= 0) {
      wallet::Grant(Store(), amount);
    } else {
      // A removal stops at zero: a balance of 30 with amount −50 gives −20, stored as 0.
      const long long left = static_cast<long long>(wallet::Balance(Store())) + amount;
      wallet::Set(Store(), static_cast<int>(std::max(0LL, left)));
    }
    DisplayUpdatedCoins();
    return;
  }
  // Other keys add to the shown value, not to a fresh read, and may go below zero.
  Write(static_cast<int>(
      std::clamp<long long>(static_cast<long long>(coinsCurrent) + amount, INT_MIN, INT_MAX)));
}

void Coins::SaveCurrentCoinsAmount(int currentAmount) {
  Write(currentAmount);
}

void Coins::AcceptCoinsCanBeRemoved(int amountLeft) {
  Write(amountLeft);
  coinsCurrent = amountLeft;
}

engine::PlayerPrefs& Coins::Store() {
  engine::PlayerPrefs* store = prefs ? prefs : engine::Engine::Get().prefs();
  assert(store && "the engine has no preferences store");
  return *store;
}

void Coins::Write(int amount) {
  if (prefsCoinsKey == keys::kMoney) {
    wallet::Set(Store(), amount);
    return;
  }
  Store().SetInt(prefsCoinsKey, amount);
  Store().Save();
}

}  // namespace rebus
