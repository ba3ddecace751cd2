/*
 * Locates the content folder and reads text files. The search tries the environment variable, then
 * the marker files, then settles for a relative name.
 */
#include "core/content_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/device.h"
#include "platform/find_upward.h"
#include "platform/log.h"

namespace rebus {

std::string FindContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("REBUS_CONTENT_DIR"); env && *env && fs::is_directory(env, ec))
    return env;
  for (const char* marker : {"content/regular/levels_new.xml", "content/sound/clips.json"}) {
    const std::string found = platform::FindUpward(marker);
    // Two parents up from the marker: /game/content/sound/clips.json gives /game/content/sound,
    // then /game/content.
    if (!found.empty()) return fs::path(found).parent_path().parent_path().string();
  }
  return "content";
}

std::string ReadTextFile(const std::string& path) {
  std::string text;
  if (!platform::ReadWholeFile(path, text)) {
    platform::Logf("cannot read {}", path);
    return {};
  }
  return text;
}

}  // namespace rebus
