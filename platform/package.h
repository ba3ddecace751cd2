#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image.h"

namespace platform {

// What a package may hold; a package past any of them is refused when it is opened.
struct PackageLimits {
  std::size_t maxPackageBytes = 64u << 20;  // the archive itself
  std::size_t maxEntries = 1000;            // files and folders
  std::size_t maxEntryBytes = 16u << 20;    // one file, uncompressed
  std::size_t maxTotalBytes = 64u << 20;    // every file together, uncompressed
};

// Size limits of a text asset and of a picture asset.
inline constexpr std::size_t kMaxTextAssetBytes = 1u << 20;
inline constexpr std::size_t kMaxImageAssetBytes = 8u << 20;
inline constexpr int kMaxImageAssetSide = 4096;

// Whether a file name may stand in a package: not empty, relative, no ".." step, no control characters.
bool IsSafePackageName(std::string_view name);

// A content package: a zip archive of named assets, opened from a file or from downloaded bytes. Opening
// checks the whole archive (its consistency, the limits, safe and unique names), so a package that opens
// can only fail to read an entry whose compressed data is damaged.
class Package {
 public:
  // Opens a package file; nullptr (logged) when it is not a readable zip archive within the limits.
  static std::unique_ptr<Package> OpenFile(const std::string& path, const PackageLimits& limits = {});
  // Opens a package held in memory (the bytes are kept); nullptr (logged) as for a file.
  static std::unique_ptr<Package> OpenBytes(std::string bytes, const PackageLimits& limits = {});
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The names of the files in the package, in archive order (folders left out).
  std::vector<std::string> Entries() const;
  // Whether the package holds a file of that name.
  bool Has(std::string_view name) const;
  // The bytes of a file; nullopt (logged) when it is absent or cannot be read.
  std::optional<std::string> Read(std::string_view name) const;
  // A text asset of at most `maxBytes` bytes (a leading UTF-8 byte order mark removed); nullopt (logged)
  // when it is absent, larger or unreadable.
  std::optional<std::string> ReadText(std::string_view name, std::size_t maxBytes = kMaxTextAssetBytes) const;
  // A PNG or JPEG asset of at most `maxBytes` bytes and `maxSide` pixels a side, decoded; an empty image
  // (logged) when it is absent, larger, unreadable or not a picture.
  Image ReadImage(std::string_view name, std::size_t maxBytes = kMaxImageAssetBytes,
                  int maxSide = kMaxImageAssetSide) const;

 private:
  Package() = default;
  static std::unique_ptr<Package> Open(std::string bytes, std::string origin, const PackageLimits& limits);
  bool Index(const PackageLimits& limits);
  std::optional<std::string> ReadAtMost(std::string_view name, std::size_t maxBytes) const;

  struct Archive;
  struct File {
    unsigned long long index = 0;
    std::size_t size = 0;
  };
  std::unique_ptr<Archive> archive_;
  std::string bytes_;
  std::string origin_;
  std::vector<std::string> names_;  // files in archive order
  std::map<std::string, File, std::less<>> files_;
};

// The bytes of a zip archive holding the named files in order; empty (logged) on failure or when a name
// is not safe (IsSafePackageName) or repeats.
std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace platform
