/*
 * Writes uploaded bytes under a random name in the pictures folder, going through a ".part" file
 * that is renamed once complete and removed on failure.
 */
#include "reference_server/uploaded_pictures.h"

#include <fstream>

#include "reference_server/secure_random.h"

namespace refserver {

namespace fs = std::filesystem;

std::optional<std::string> StoreUploadedPicture(const fs::path& filesDir, std::string_view kind,
                                                std::string_view bytes, std::string_view extension) {
  auto random = RandomHex(16);
  if (!random) return std::nullopt;
  std::string name = "uploads/" + std::string(kind) + "/" + *random + std::string(extension);
  fs::path target = filesDir / "pictures" / name;
  std::error_code ec;
  // The error is not looked at here: without the folder the stream below fails to open and flush
  // reports it.
  fs::create_directories(target.parent_path(), ec);
  fs::path temporary = target;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      fs::remove(temporary, ec);
      return std::nullopt;
    }
  }
  // Both names share a folder, so this is a rename within one file system.
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return std::nullopt;
  }
  return name;
}

}  // namespace refserver
