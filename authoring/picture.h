#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace PictavoNewMode {

// A decoded picture registered as an engine sprite for as long as something holds it. The pixels live in
// the engine's sprite (kept here only when no engine runs), so a picture is held once in memory.
class PictureData {
 public:
  explicit PictureData(platform::Image image);
  ~PictureData();
  PictureData(const PictureData&) = delete;
  PictureData& operator=(const PictureData&) = delete;

  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // The engine sprite key that draws it (empty when no engine ran at its making).
  const std::string& sprite() const { return sprite_; }
  // A copy of the pixels (empty when the engine that held them is gone).
  platform::Image ToImage() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::string sprite_;
  std::vector<std::uint8_t> own_;
};

// A picture shared by the assets, buttons and tiles that show it; empty means none.
using Picture = std::shared_ptr<const PictureData>;

// Pixels per world unit of every authoring picture.
inline constexpr float kPicturePixelsPerUnit = 50.f;

// A picture of the whole image, pivot in the centre, registered with the running engine; empty for an
// empty image.
Picture MakePicture(platform::Image image);

}  // namespace PictavoNewMode
