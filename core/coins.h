#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class PlayerPrefs;
class TextMesh;
}  // namespace engine

namespace rebus {

// The coin counter on screen: shows the value of its key in a text, and follows every change of that key
// in the store while it is enabled (a grant, a purchase or a reset anywhere shows at once).
class Coins : public engine::Component {
 public:
  // The key it reads and writes.
  std::string prefsCoinsKey = "money";
  // The value it shows.
  int coinsCurrent = 0;
  // The text that shows the value (the TextMesh on the same object when unset).
  engine::Weak<engine::TextMesh> coinsText;
  // The store (the engine's when unset).
  engine::PlayerPrefs* prefs = nullptr;

  // Shows coinsCurrent.
  void DisplayCoins();
  // Reads the key again and shows it.
  void DisplayUpdatedCoins();
  // Adds to the coins (through the wallet for "money"), writes the key and flushes.
  void AddCoins(int amount);
  // Writes the amount to the key and flushes.
  void SaveCurrentCoinsAmount(int currentAmount);
  // Writes the amount to the key and to coinsCurrent and flushes.
  void AcceptCoinsCanBeRemoved(int amountLeft);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::PlayerPrefs& Store();
  void Write(int amount);

  engine::PlayerPrefs* subscribed_ = nullptr;
  engine::Event<const std::string&>::Id changed_ = 0;
};

}  // namespace rebus
