#include "authoring/level_tile_image.h"

#include "authoring/button_look.h"
#include "engine/sprite_renderer.h"

namespace PictavoNewMode {

void LevelTileImage::SetCard(CardRef shown) {
  card = std::move(shown);
  Refresh();
}

void LevelTileImage::Update() {
  Refresh();
}

void LevelTileImage::Refresh() {
  if (!card || card->cardSprite.get() == shown_) return;
  engine::SpriteRenderer* renderer = PictureRenderer(gameObject());
  if (!renderer) return;
  // A tile whose template brings a picture of its own keeps it; one this tile showed gives way to the new.
  if (!renderer->sprite.empty() && (!shown_ || renderer->sprite != shown_->sprite())) return;
  renderer->sprite.clear();
  SetPictureIfNone(gameObject(), card->cardSprite);
  shown_ = card->cardSprite.get();
}

}  // namespace PictavoNewMode
