/*
 * Checks the encoding and decoding of PNG and JPEG pictures held in memory, and the loading of
 * picture files. Generated pictures are encoded and then either decoded again and compared, or
 * damaged, or given a header that claims another size. Failure shows as an empty image or an empty
 * string, and refused input must also leave a line in the captured log, which is why some tests
 * empty that log before they decode.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"

namespace {

// A picture with smooth gradients and a sharp-edged square, so lossy coding keeps it recognisable.
platform::Image TestPicture(int width, int height) {
  // Pixels are stored row by row, four bytes each. The cast makes the product size_t from the
  // start, so it is not computed in int.
  platform::Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
      bool square = x >= width / 4 && x < width / 2 && y >= height / 4 && y < height / 2;
      // Divides by width - 1, and the next line by height - 1, so that the last column and row
      // reach 255; both sides must therefore be at least 2.
      p[0] = square ? 255 : static_cast<std::uint8_t>(x * 255 / (width - 1));
      p[1] = square ? 0 : static_cast<std::uint8_t>(y * 255 / (height - 1));
      p[2] = square ? 0 : 128;
      // Alpha varies from pixel to pixel, so the lossless test would notice if it were dropped or
      // set to opaque.
      p[3] = static_cast<std::uint8_t>((x + y) % 256);
    }
  return image;
}

// Averages over the three colour channels and skips alpha, which JPEG does not store. Both
// pictures must have the same size and at least one pixel, so the caller compares the sizes first.
double MeanAbsoluteRgbError(const platform::Image& a, const platform::Image& b) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4)
    for (int c = 0; c < 3; ++c, ++n) sum += std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
  return sum / n;
}

TEST(ImageTest, PngRoundTripIsLossless) {
  platform::Image image = TestPicture(37, 21);
  std::string png = platform::EncodePng(image);
  ASSERT_FALSE(png.empty());
  platform::Image back = platform::DecodeImage(png);
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 21);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(ImageTest, JpegRoundTripKeepsThePictureAndQualityChangesSize) {
  platform::Image image = TestPicture(64, 48);
  std::string jpeg = platform::EncodeJpeg(image);
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(jpeg.substr(0, 3), "\xff\xd8\xff");
  platform::Image back = platform::DecodeImage(jpeg);
  ASSERT_EQ(back.width, 64);
  ASSERT_EQ(back.height, 48);
  EXPECT_LT(MeanAbsoluteRgbError(image, back), 6.0);
  // Inside the red square the colour stays red; alpha reads back opaque.
  const std::uint8_t* inside = &back.pixels[(20 * 64 + 24) * 4];
  EXPECT_GT(inside[0], 220);
  EXPECT_LT(inside[1], 40);
  EXPECT_EQ(inside[3], 255);
  EXPECT_LT(platform::EncodeJpeg(image, 10).size(), platform::EncodeJpeg(image, 95).size());
}

TEST(ImageTest, DamagedOrForeignBytesGiveAnEmptyImageAndALogLine) {
  std::string png = platform::EncodePng(TestPicture(32, 32));
  std::string jpeg = platform::EncodeJpeg(TestPicture(32, 32));
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Eight bytes are just the PNG signature, so that row gets past recognition and fails for want
  // of any chunk.
  const Case cases[] = {
      {"truncated png", png.substr(0, png.size() / 2)},
      {"png header only", png.substr(0, 8)},
      {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2)},
      {"jpeg signature only", "\xff\xd8\xff"},
      {"html", "<html>404</html>"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TakeCapturedLog();
    platform::Image image = platform::DecodeImage(c.bytes);
    EXPECT_TRUE(image.Empty());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(platform::TakeCapturedLog().empty());
  }
}

// The CRC-32 that PNG uses, one bit at a time: it starts from all ones, shifts right with the
// reflected polynomial and inverts the result.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffff;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
  }
  return ~crc;
}

// Overwrites size bytes in place, highest first, so they must already exist: 5000 in four bytes is
// 00 00 13 88.
void PutBigEndian(std::string& bytes, size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

// A small picture whose header claims another size (the pixel data stays that of the small one).
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png = platform::EncodePng(TestPicture(4, 4));
  PutBigEndian(png, 16, width, 4);  // IHDR: length, type, width, height, ...
  PutBigEndian(png, 20, height, 4);
  // The checksum covers the chunk's type and its data, 4 + 13 = 17 bytes from offset 12, and is
  // stored right behind them at 29. Left stale, it could get the picture rejected as damaged
  // before its size was looked at.
  PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)), 4);
  return png;
}

std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
  std::string jpeg = platform::EncodeJpeg(TestPicture(8, 8));
  // Finds the baseline frame header. After the marker come two bytes of length and one of
  // precision, so the height is at +5 and the width at +7. This segment has no checksum to renew.
  size_t sof = jpeg.find("\xff\xc0");
  EXPECT_NE(sof, std::string::npos);
  PutBigEndian(jpeg, sof + 5, height, 2);
  PutBigEndian(jpeg, sof + 7, width, 2);
  return jpeg;
}

// A header of a few dozen bytes claiming a huge picture is refused before its pixels are allocated.
TEST(ImageTest, PicturesLargerThanTheLimitsAreRefusedByTheirHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    platform::ImageLimits limits;
  };
  // The first limit applies to a side, the second to the number of pixels. 65 x 2 breaks only the
  // side limit of 64, and 40 x 40 = 1600 only the pixel limit of 1599.
  const Case cases[] = {
      {"png 5000 x 4000", PngClaiming(5000, 4000), {}},
      {"png 20000 x 1", PngClaiming(20000, 1), {}},
      {"jpeg 5000 x 4000", JpegClaiming(5000, 4000), {}},
      {"jpeg 30000 x 30000", JpegClaiming(30000, 30000), {}},
      {"png over a small limit", platform::EncodePng(TestPicture(65, 2)), {64, 1000}},
      {"jpeg over a small limit", platform::EncodeJpeg(TestPicture(40, 40)), {1000, 1599}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TakeCapturedLog();
    EXPECT_TRUE(platform::DecodeImage(c.bytes, c.limits).Empty());
    const auto log = platform::TakeCapturedLog();
    // A single line with this wording shows that the size caused the refusal, not the pixel data,
    // which does not match the claimed size either.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("is refused (size out of range)"), std::string::npos) << log[0];
  }
  // Both limits are inclusive: a side of exactly 64 and exactly 1600 pixels are accepted.
  EXPECT_FALSE(platform::DecodeImage(platform::EncodePng(TestPicture(64, 2)), {64, 1000}).Empty());
  EXPECT_FALSE(platform::DecodeImage(platform::EncodeJpeg(TestPicture(40, 40)), {1000, 1600}).Empty());
}

TEST(ImageTest, EncodersRefuseImagesWhosePixelsDoNotMatch) {
  // 10 x 10 pixels need 400 bytes and only 10 are there, so an encoder that trusted the size would
  // read past the end.
  platform::Image bad{10, 10, std::vector<std::uint8_t>(10)};
  EXPECT_TRUE(platform::EncodePng(bad).empty());
  EXPECT_TRUE(platform::EncodeJpeg(bad).empty());
  EXPECT_TRUE(platform::EncodePng(platform::Image{}).empty());
}

TEST(ImageTest, FilesAreDecodedByTheirSignature) {
  // A writable array, because mkdtemp replaces the X characters in place with the name it has
  // chosen.
  char pattern[] = "/tmp/rebus-image-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  // A JPEG under a .png name is still read as JPEG.
  ASSERT_TRUE(platform::WriteWholeFile(dir + "/pic.png", platform::EncodeJpeg(TestPicture(16, 8))));
  platform::Image image = platform::LoadImageFile(dir + "/pic.png");
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
  EXPECT_TRUE(platform::LoadImageFile(dir + "/absent.png").Empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
