#pragma once

#include <string>

namespace engine {
class TextMesh;
}

namespace rebus {

// Sends a message by name to the sound manager "AudioM" ("onPlayFortune", "onPlayCoin", ...); nothing
// when it is not there.
void SendAudioMessage(const std::string& message);
// Every coin counter of the loaded scenes reads "money" again and shows it.
void RefreshCoinCounters();
// Writes an amount on a coin counter's label as "{0}"; a `Coins` counter on the label's object takes it as
// the value it shows.
void ShowCoinsOnLabel(engine::TextMesh* label, int amount);

}  // namespace rebus
