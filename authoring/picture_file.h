#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "authoring/picture.h"

namespace PictavoNewMode {

// Limits of a picture chosen for a card or the daily rebus.
inline constexpr std::size_t kMaxPictureFileBytes = 10u << 20;
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 2048;
// The largest PNG a chosen picture may become when it is uploaded (the server's limit of a body).
inline constexpr std::size_t kMaxPictureUploadBytes = 4u << 20;

// A picture file read and checked, or why it was not accepted.
struct PictureFile {
  Picture picture;      // empty when refused
  std::string message;  // what the screen says: why it was refused, or what was accepted
};

// Reads a PNG or JPEG file and checks it against the limits above before anything else sees it.
PictureFile LoadPictureFile(const std::string& path);

// The picture files (".png", ".jpg", ".jpeg" in any case) directly in a folder, by name.
struct PictureFolder {
  std::vector<std::string> files;  // full paths, sorted by file name
  std::string message;             // why the folder cannot be listed; empty when it can
};
PictureFolder ListPictureFiles(const std::string& folder);

}  // namespace PictavoNewMode
