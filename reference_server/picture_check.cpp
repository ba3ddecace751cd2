/*
 * Decides whether uploaded bytes are an acceptable picture, running the cheap checks first: byte
 * count, signature, and the size read from the header. Only a picture within the side limits
 * reaches the decoder, whose result must agree with the header.
 */
#include "reference_server/picture_check.h"

#include "platform/image.h"

namespace refserver {

namespace {

// The caller must have checked that at + count lies within bytes. The bytes 01 00 give 256.
uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Width and height from a PNG's IHDR chunk.
bool PngSize(std::string_view bytes, int& width, int& height) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // Signature at 0, chunk type at 12, width at 16 and height at 20, four bytes each, so 24 bytes
  // are enough.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
  uint32_t w = BigEndian(bytes, 16, 4), h = BigEndian(bytes, 20, 4);
  // Clamped so that a value above the int range cannot turn negative; 2^30 is still far over the
  // side limit and gets refused.
  width = w > 1u << 30 ? 1 << 30 : static_cast<int>(w);
  height = h > 1u << 30 ? 1 << 30 : static_cast<int>(h);
  return true;
}

// Width and height from a JPEG's start-of-frame segment.
bool JpegSize(std::string_view bytes, int& width, int& height) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8)
    return false;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return false;
    unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
    // Extra FF bytes may pad a marker, so move on by one and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    uint32_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return false;
    // C4, C8 and CC lie in the frame range but do not carry a picture size.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > bytes.size()) return false;
      height = static_cast<int>(BigEndian(bytes, at + 5, 2));
      width = static_cast<int>(BigEndian(bytes, at + 7, 2));
      return true;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 ends
    // at 20.
    at += 2 + length;
  }
  return false;
}

PictureCheck Refused(std::string problem) {
  PictureCheck check;
  check.problem = std::move(problem);
  return check;
}

}  // namespace

PictureCheck CheckPicture(std::string_view bytes) {
  if (bytes.empty()) return Refused("The picture is empty");
  if (bytes.size() > kMaxPictureBytes) return Refused("The picture is larger than 4 MiB");
  PictureCheck check;
  if (PngSize(bytes, check.width, check.height))
    check.extension = ".png";
  else if (JpegSize(bytes, check.width, check.height))
    check.extension = ".jpg";
  else
    return Refused("The picture must be a PNG or JPEG file");
  if (check.width < kMinPictureSide || check.height < kMinPictureSide || check.width > kMaxPictureSide ||
      check.height > kMaxPictureSide)
    return Refused("The picture must be " + std::to_string(kMinPictureSide) + " to " +
                   std::to_string(kMaxPictureSide) + " pixels on each side, not " +
                   std::to_string(check.width) + " x " + std::to_string(check.height));
  platform::Image image = platform::DecodeImage(bytes);
  // A decoded size that differs from the header would slip past the side limits checked above.
  if (image.Empty() || image.width != check.width || image.height != check.height)
    return Refused("The picture cannot be decoded");
  check.ok = true;
  return check;
}

}  // namespace refserver
