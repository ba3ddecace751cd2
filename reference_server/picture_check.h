#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace refserver {

// Limits of an uploaded picture.
inline constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 2048;

// What an uploaded picture turned out to be.
struct PictureCheck {
  bool ok = false;
  std::string extension;  // ".png" or ".jpg", by the picture's own signature
  int width = 0;
  int height = 0;
  std::string problem;  // why it was refused
};

// Checks an uploaded picture: PNG or JPEG by its signature, at most kMaxPictureBytes, each side from
// kMinPictureSide to kMaxPictureSide pixels as its header says (read before any decoding, so a small file
// claiming a huge picture costs nothing), and then decoded in full.
PictureCheck CheckPicture(std::string_view bytes);

}  // namespace refserver
