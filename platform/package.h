#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A content package: a zip archive of named assets, opened from a file or from downloaded bytes.
class Package {
 public:
  // Opens a package file; nullptr (logged) when it is not a readable zip archive.
  static std::unique_ptr<Package> OpenFile(const std::string& path);
  // Opens a package held in memory (the bytes are kept); nullptr (logged) when they are not a zip archive.
  static std::unique_ptr<Package> OpenBytes(std::string bytes);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The names of the files in the package, in archive order (folders left out).
  std::vector<std::string> Entries() const;
  // Whether the package holds a file of that name.
  bool Has(std::string_view name) const;
  // The bytes of a file; nullopt (logged) when it is absent or cannot be read.
  std::optional<std::string> Read(std::string_view name) const;

 private:
  Package() = default;
  struct Archive;
  std::unique_ptr<Archive> archive_;
  std::string bytes_;
  std::string origin_;
};

// The bytes of a zip archive holding the named files in order; empty (logged) on failure.
std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace platform
