/*
 * Converts between PNG or JPEG bytes and RGBA8 images, with failure reported as an empty result in
 * both directions. Decoding goes from the signature check to one of two decoders, which read the
 * header, compare the claimed size with the limits and then allocate the pixels. Encoding first
 * checks that the pixel buffer matches the width and height, since the libraries rely on those
 * numbers when they read it.
 */
#include "platform/image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>

#include "platform/device.h"
#include "platform/log.h"

namespace platform {
namespace {

// Pictures larger than the limits are refused rather than allocated (a few bytes of header can claim
// gigabytes).
bool SizeAllowed(long long width, long long height, const ImageLimits& limits) {
  // The sides are bounded before they are multiplied, which keeps the product small under the
  // default limits. 4096 x 4096 is exactly 16 << 20 pixels and passes; 8192 x 4096 has both sides
  // in range but fails on the product.
  return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
         width * height <= limits.maxPixels;
}

// Guards the encoders. The default limits apply here whatever limits the image was decoded with. A
// 2 x 3 image must hold exactly 24 bytes.
bool Valid(const Image& image) {
  return !image.Empty() && SizeAllowed(image.width, image.height, ImageLimits{}) &&
         image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

Image DecodePng(std::string_view bytes, const ImageLimits& limits) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    Logf("PNG cannot be read: {}", png.message);
    return {};
  }
  if (!SizeAllowed(png.width, png.height, limits)) {
    Logf("PNG of {} x {} pixels is refused (size out of range)", png.width, png.height);
    // begin_read left decoder state attached to png, so leaving before finish_read has to release
    // it.
    png_image_free(&png);
    return {};
  }
  // PNG_IMAGE_SIZE computes from this format, so it must be set before the buffer is sized.
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    Logf("PNG cannot be decoded: {}", png.message);
    png_image_free(&png);
    return {};
  }
  return image;
}

Image DecodeJpeg(std::string_view bytes, const ImageLimits& limits) {
  tjhandle handle = tjInitDecompress();
  if (!handle) return {};
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  Image image;
  if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colorspace) != 0) {
    Logf("JPEG cannot be read: {}", tjGetErrorStr2(handle));
  } else if (!SizeAllowed(width, height, limits)) {
    Logf("JPEG of {} x {} pixels is refused (size out of range)", width, height);
  } else {
    // The cast makes the product a size_t. Pitch 0 in the call below means rows packed width * 4
    // bytes apart, which is what this size assumes.
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    // A warning (such as data cut off before the end) counts as a failure: the picture is incomplete.
    if (tjDecompress2(handle, data, size, image.pixels.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0) {
      Logf("JPEG cannot be decoded: {}", tjGetErrorStr2(handle));
      image.pixels.clear();
    } else {
      // Set last because Empty() looks at the sides alone; on the failing paths they are still 0.
      image.width = width;
      image.height = height;
    }
  }
  tjDestroy(handle);
  return image;
}

}  // namespace

Image DecodeImage(std::string_view bytes, const ImageLimits& limits) {
  if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
    return DecodePng(bytes, limits);
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff") return DecodeJpeg(bytes, limits);
  Logf("Picture of {} bytes is neither PNG nor JPEG", bytes.size());
  return {};
}

Image LoadImageFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    Logf("Picture file {} cannot be read", path);
    return {};
  }
  return DecodeImage(bytes);
}

std::string EncodeJpeg(const Image& image, int quality) {
  if (!Valid(image)) {
    Log("JPEG not written: the image is empty or its pixels do not match its size");
    return {};
  }
  tjhandle handle = tjInitCompress();
  if (!handle) return {};
  // A null buffer of size 0 lets the library allocate the output, which tjFree then has to
  // release.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  std::string out;
  if (tjCompress2(handle, image.pixels.data(), image.width, 0, image.height, TJPF_RGBA, &jpeg, &size,
                  TJSAMP_420, std::clamp(quality, 1, 100), 0) != 0)
    Logf("JPEG cannot be encoded: {}", tjGetErrorStr2(handle));
  else
    out.assign(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  tjDestroy(handle);
  return out;
}

std::string EncodePng(const Image& image) {
  if (!Valid(image)) {
    Log("PNG not written: the image is empty or its pixels do not match its size");
    return {};
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no destination this call just works out the size. The second call writes the data and
  // updates size to the bytes written, hence the final resize.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
    Logf("PNG cannot be encoded: {}", png.message);
    return {};
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    Logf("PNG cannot be encoded: {}", png.message);
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace platform
