#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A picture of RGBA8 pixels, row by row from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
};

// The largest picture a decoder makes; larger ones are refused before any pixel is allocated. The default
// holds 64 MB of pixels, so a few bytes of header cannot make the game claim more.
struct ImageLimits {
  int maxSide = 16384;
  long long maxPixels = 16LL << 20;
};

// Decodes PNG or JPEG bytes (the format is told by the signature); an empty image (logged) on failure or
// when the picture is larger than the limits.
Image DecodeImage(std::string_view bytes, const ImageLimits& limits = {});
// Decodes a PNG or JPEG file; an empty image (logged) on failure.
Image LoadImageFile(const std::string& path);
// JPEG bytes of the image at a quality of 1 to 100; empty (logged) on failure. Alpha is dropped.
std::string EncodeJpeg(const Image& image, int quality = 75);
// PNG bytes of the image; empty (logged) on failure.
std::string EncodePng(const Image& image);

}  // namespace platform
