/*
 * Passes messages to the sound manager and coin amounts to the counters, finding its targets at
 * each call; a missing one is skipped.
 */
#include "shell/scene_messages.h"

#include <fmt/format.h>

#include "core/coins.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "shell/audio_m.h"

namespace rebus {

void SendAudioMessage(const std::string& message) {
  engine::GameObject* object = engine::FindObject("AudioM");
  if (AudioM* audio = object ? object->GetComponent<AudioM>() : nullptr) audio->SendMessage(message);
}

void RefreshCoinCounters() {
  for (Coins* counter : engine::FindObjectsOfType<Coins>()) counter->DisplayUpdatedCoins();
}

void ShowCoinsOnLabel(engine::TextMesh* label, int amount) {
  if (label == nullptr) return;
  label->text = fmt::format("{0}", amount);
  // Keeps the counter's own value equal to the text just written.
  if (Coins* counter = label->GetComponent<Coins>()) counter->coinsCurrent = amount;
}

}  // namespace rebus
