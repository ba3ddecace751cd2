/*
 * Finds a file by trying its relative path in the working folder, then the program's folder, and
 * in their parents.
 */
#include "platform/find_upward.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {

std::string FindUpward(const std::string& relative) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> starts{fs::current_path(ec)};
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) starts.push_back(self.parent_path());
  for (fs::path dir : starts) {
    // An unknown working folder is an empty path and is skipped here.
    for (int up = 0; up <= 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / relative, ec)) return (dir / relative).string();
      // The root is its own parent; stopping avoids testing it again.
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

}  // namespace platform
