/*
 * Maps a requested name to a file below a root folder and picks its content type. ResolveInside
 * first refuses names by their text alone, then lets the file system follow symbolic links and
 * compares the real paths, because a link can lead out of the root even when the name is plain.
 */
#include "reference_server/safe_path.h"

#include <algorithm>
#include <string>

namespace refserver {

namespace fs = std::filesystem;

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (true) {
    size_t end = name.find('/', start);
    std::string_view segment =
        name.substr(start, end == std::string_view::npos ? name.size() - start : end - start);
    // Empty segments come from "a//b" or a trailing slash.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view name) {
  if (!IsSafeRelativeName(name)) return std::nullopt;
  std::error_code ec;
  // The root is resolved as well; if it were itself reached through a link, the comparison below
  // would fail for its own files.
  fs::path base = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  // Fails for a file that does not exist, which also gives none.
  fs::path resolved = fs::canonical(base / fs::path(std::string(name)), ec);
  if (ec) return std::nullopt;
  // Compares whole path components, so "/srv/pics2/a" is not taken as lying inside "/srv/pics", as
  // a comparison of characters would do. When the resolved path has nothing left after the base,
  // it is the root itself.
  auto [baseEnd, resolvedIt] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  if (baseEnd != base.end() || resolvedIt == resolved.end()) return std::nullopt;
  if (!fs::is_regular_file(resolved, ec)) return std::nullopt;
  return resolved;
}

std::string_view ContentTypeFor(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  if (ext == ".webp") return "image/webp";
  if (ext == ".json") return "application/json";
  if (ext == ".xml") return "application/xml";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".zip") return "application/zip";
  return "application/octet-stream";
}

}  // namespace refserver
