/*
 * Locates the content folder by searching for a known file inside it.
 */
#include "shell/content_dir.h"
#include "platform/find_upward.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace rebus {

std::string FindContentDir() {
  const std::string clips = platform::FindUpward("content/sound/clips.json");
  if (clips.empty()) return "content";
  // "content/sound/clips.json" loses its file name, then "sound", leaving "content".
  return std::filesystem::path(clips).parent_path().parent_path().string();
}

}  // namespace rebus
