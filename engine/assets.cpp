/*
 * Stores sprites, clips and fonts by name and bumps one shared version on each change, so a holder
 * of an older number can tell that something changed, though not what.
 */
#include "engine/assets.h"

namespace engine {

// An existing name is overwritten in place, so a pointer from FindSprite then shows the new
// content.
void Assets::RegisterSprite(std::string name, SpriteAsset sprite) {
  sprites_[std::move(name)] = std::move(sprite);
  ++version_;
}

// Removing an unknown name leaves the version alone.
void Assets::RemoveSprite(std::string_view name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return;
  sprites_.erase(it);
  ++version_;
}

const SpriteAsset* Assets::FindSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void Assets::RegisterClip(std::string name, ClipAsset clip) {
  clips_[std::move(name)] = std::move(clip);
  ++version_;
}

const ClipAsset* Assets::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

void Assets::RegisterFont(std::string name, FontAsset font) {
  fonts_[std::move(name)] = std::move(font);
  ++version_;
}

const FontAsset* Assets::FindFont(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : &it->second;
}

}  // namespace engine
