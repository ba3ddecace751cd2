#pragma once

#include "authoring/authoring_assets.h"
#include "engine/component.h"

namespace PictavoNewMode {

// A card tile of the open rebus: shows its card's picture, also one that arrives or is chosen after the
// tile was made.
class LevelTileImage : public engine::Component {
 public:
  // The card shown.
  CardRef card;

  // Shows a card.
  void SetCard(CardRef shown);

 protected:
  void Update() override;

 private:
  void Refresh();
  const PictureData* shown_ = nullptr;
};

}  // namespace PictavoNewMode
