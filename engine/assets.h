#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture: a file to load, or pixels made in memory (RGBA, 8 bits a channel, rows top first).
struct SpriteAsset {
  std::string path;
  int width = 0;  // pixels; 0 when unknown until the backend loads the file
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Scaled or turned with linear filtering; false: nearest pixels (a picture that turns on every frame,
  // where filtering would cost more than it shows).
  bool smooth = true;
};

// A sound clip file and its length (0 when unknown).
struct ClipAsset {
  std::string path;
  double length = 0;
};

// A font file.
struct FontAsset {
  std::string path;
};

// Named resources: sprites, sound clips and fonts. Backends load the files; `version` grows on every change.
class Assets {
 public:
  void RegisterSprite(std::string name, SpriteAsset sprite);
  void RemoveSprite(std::string_view name);
  const SpriteAsset* FindSprite(std::string_view name) const;
  void RegisterClip(std::string name, ClipAsset clip);
  const ClipAsset* FindClip(std::string_view name) const;
  void RegisterFont(std::string name, FontAsset font);
  const FontAsset* FindFont(std::string_view name) const;
  // Incremented on every registration or removal.
  std::uint64_t version() const { return version_; }

 private:
  std::map<std::string, SpriteAsset, std::less<>> sprites_;
  std::map<std::string, ClipAsset, std::less<>> clips_;
  std::map<std::string, FontAsset, std::less<>> fonts_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
