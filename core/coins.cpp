#include "core/coins.h"

#include <cassert>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"

namespace rebus {

void Coins::OnEnable() {
  coinsCurrent = Store().GetInt(prefsCoinsKey);
  DisplayCoins();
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
  coinsCurrent += amount;
  WriteAndFlush(coinsCurrent);
}

void Coins::SaveCurrentCoinsAmount(int currentAmount) {
  WriteAndFlush(currentAmount);
}

void Coins::AcceptCoinsCanBeRemoved(int amountLeft) {
  coinsCurrent = amountLeft;
  WriteAndFlush(amountLeft);
}

engine::PlayerPrefs& Coins::Store() {
  if (!prefs) prefs = engine::Engine::Get().prefs();
  assert(prefs && "the engine has no preferences store");
  return *prefs;
}

void Coins::WriteAndFlush(int amount) {
  Store().SetInt(prefsCoinsKey, amount);
  Store().Save();
}

}  // namespace rebus
