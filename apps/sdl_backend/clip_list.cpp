#include "apps/sdl_backend/clip_list.h"

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "platform/device.h"
#include "platform/log.h"

namespace engine::sdl {

int RegisterSoundClips(Assets& assets, const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path list = fs::path(dir) / "clips.json";
  std::string text;
  if (!platform::ReadWholeFile(list.string(), text)) {
    platform::Logf("sound: no clip list {}", list.string());
    return 0;
  }
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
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
  namespace fs = std::filesystem;
  const fs::path relative = fs::path("content") / "sound";
  std::error_code ec;
  std::vector<fs::path> starts{fs::current_path(ec)};
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) starts.push_back(exe.parent_path());
  for (fs::path dir : starts) {
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / relative / "clips.json", ec)) return (dir / relative).string();
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

}  // namespace engine::sdl
