/*
 * Turns the body of a reply into RGBA pixels, choosing the decoder by the leading signature bytes.
 * The output is reset first, and a decoder assigns it only after its last step has succeeded, so a
 * false result leaves a default image rather than a half-filled one. Neither decoder logs, which
 * makes the returned bool the one sign of failure.
 */
#include "platform/http_image_reply.h"

#include <png.h>
#include <turbojpeg.h>

namespace platform {
namespace {

bool DecodePng(const std::string& bytes, HttpImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
  // Overwrites the format that begin_read took from the file, which makes finish_read convert
  // grey, palette or 16-bit sources to four bytes a pixel.
  png.format = PNG_FORMAT_RGBA;
  std::string pixels(PNG_IMAGE_SIZE(png), '\0');
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image = HttpImage{static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels)};
  return true;
}

bool DecodeJpeg(const std::string& bytes, HttpImage& image) {
  tjhandle handle = tjInitDecompress();
  if (!handle) return false;
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  bool ok = tjDecompressHeader3(handle, data, bytes.size(), &width, &height, &subsampling, &colorspace) == 0 &&
            width > 0 && height > 0;
  std::string pixels;
  if (ok) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    ok = tjDecompress2(handle, data, bytes.size(), reinterpret_cast<unsigned char*>(pixels.data()), width, 0,
                       height, TJPF_RGBA, TJFLAG_ACCURATEDCT) == 0;
  }
  tjDestroy(handle);
  if (ok) image = HttpImage{width, height, std::move(pixels)};
  return ok;
}

}  // namespace

bool DecodeImageReply(const std::string& bytes, HttpImage& image) {
  image = HttpImage{};
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return DecodePng(bytes, image);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) return DecodeJpeg(bytes, image);
  return false;
}

}  // namespace platform
