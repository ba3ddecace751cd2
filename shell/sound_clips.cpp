/*
 * Turns a folder's JSON clip list into registered engine clips. RegisterSoundClips reads and
 * parses the list, then goes through its entries one at a time, so a bad entry is skipped while
 * the rest still count; an unreadable list gives an empty result.
 */
#include "shell/sound_clips.h"

#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"

namespace rebus {

SoundClipList RegisterSoundClips(const std::string& soundDir) {
  SoundClipList out;
  const std::string listPath = soundDir + "/clips.json";
  std::string text;
  if (!platform::ReadWholeFile(listPath, text)) {
    platform::Logf("no sound clip list at {}", listPath);
    return out;
  }
  const std::optional<platform::Json> list = platform::ParseJson(text);
  if (!list || !list->is_object()) {
    platform::Logf("sound clip list {} is not a JSON object", listPath);
    return out;
  }
  engine::Assets& assets = engine::Engine::Get().assets();
  for (const auto& [name, value] : list->items()) {
    // This key is reserved for the wheel's list of clip names, so no clip can be registered under
    // it.
    if (name == "fortuneSounds") {
      if (!value.is_array()) continue;
      for (const platform::Json& clip : value) {
        if (clip.is_string()) out.fortuneSounds.push_back(clip.get<std::string>());
      }
      continue;
    }
    if (!value.is_string()) continue;
    // Only plain file names inside the sound folder.
    const std::filesystem::path file(value.get<std::string>());
    // For example, "coin.ogg" passes, while "sub/coin.ogg" and "../coin.ogg" have a parent path
    // and are refused.
    if (file.empty() || file.has_parent_path() || file.is_absolute()) {
      platform::Logf("sound clip {} names no file of its folder", name);
      continue;
    }
    const std::string path = soundDir + "/" + file.string();
    std::error_code ec;
    // The error-code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
      platform::Logf("sound clip {} is missing: {}", name, path);
      continue;
    }
    assets.RegisterClip(name, engine::ClipAsset{path, 0});
    ++out.registered;
  }
  return out;
}

}  // namespace rebus
