/*
 * Fills the engine's clip table from a JSON list in the sound folder and finds that folder.
 * Entries are checked one by one, so a bad one is skipped and the rest still register.
 */
#include "apps/sdl_backend/clip_list.h"
#include "platform/find_upward.h"

#include <filesystem>
#include <vector>

#include "engine/assets.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"

namespace engine::sdl {

int RegisterSoundClips(Assets& assets, const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path list = fs::path(dir) / "clips.json";
  std::string text;
  if (!platform::ReadWholeFile(list.string(), text)) {
    platform::Logf("sound: no clip list {}", list.string());
    return 0;
  }
  // Text that does not parse becomes a null value, which the object check below turns away.
  const platform::Json root = platform::ParseJson(text).value_or(platform::Json());
  if (!root.is_object()) {
    platform::Logf("sound: {} is not a JSON object", list.string());
    return 0;
  }
  int count = 0;
  for (const auto& [name, value] : root.items()) {
    if (!value.is_string()) continue;
    const fs::path file(value.get<std::string>());
    // Only plain file names of the folder: a list never points outside it.
    if (file.empty() || file.has_parent_path() || file.is_absolute() || file == "..") {
      platform::Logf("sound: clip {} skipped: {} is not a file of the folder", name, file.string());
      continue;
    }
    if (assets.FindClip(name)) continue;
    assets.RegisterClip(name, ClipAsset{(fs::path(dir) / file).string(), 0});
    ++count;
  }
  return count;
}

std::string FindSoundDir() {
  // The search is for the list itself, so a sound folder without clips.json is not found.
  const std::string clips = platform::FindUpward("content/sound/clips.json");
  return clips.empty() ? std::string() : std::filesystem::path(clips).parent_path().string();
}

}  // namespace engine::sdl
