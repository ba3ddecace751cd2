#include "shell/content_dir.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace rebus {

std::string FindContentDir() {
  namespace fs = std::filesystem;
  const fs::path marker = fs::path("content") / "sound" / "clips.json";
  std::error_code ec;
  std::vector<fs::path> starts{fs::current_path(ec)};
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) starts.push_back(exe.parent_path());
  for (fs::path dir : starts) {
    for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / marker, ec)) return (dir / "content").string();
      if (dir == dir.parent_path()) break;
    }
  }
  return "content";
}

}  // namespace rebus
