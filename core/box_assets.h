#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace PictavoNewModeUserPlaymode {

// A downloaded or saved picture of a box asset: its pixels (the texture) and the name of the engine sprite
// made over the whole texture (pivot at the centre, 50 pixels per world unit) once it is shown.
struct BoxSprite {
  std::shared_ptr<const platform::Image> texture;
  std::string spriteName;
  // The picture as the save file keeps it (JPEG at quality 75), when it has been made already.
  std::shared_ptr<const std::string> jpeg;

  // A picture is present.
  explicit operator bool() const { return texture && !texture->Empty(); }
};

// One picture card of a box rebus.
struct CardSO {
  std::string name;   // display name, "Card_{0}"
  int cardOrder = 0;  // place in the rebus, counted from 1
  bool bought = false;
  BoxSprite cardSprite;  // empty until downloaded or read
};

// One rebus of a box.
struct LevelSO {
  std::string name;    // display name, "level {0}"
  int inBoxOrder = 0;  // place in the box, counted from 1
  std::vector<std::string> rightAnswers;
  std::vector<CardSO> cards;  // empty until the rebus's record is downloaded or read
  bool isCompleted = false;
  int mistakesDone = 0;
  bool hint1Bought = false;
  bool hint2Bought = false;
  bool hint3Bought = false;
  BoxSprite levelPreviewImage;
  // The card list has been set from the rebus's record or the save file (a rebus may have no cards).
  bool cardsReceived = false;
};

// One box: its number and its rebuses in place order.
struct BoxSO {
  std::string name;   // display name, "Box_{0}_SO"
  int boxNumber = 0;  // counted from 1
  std::vector<LevelSO> levelsInBox;
};

}  // namespace PictavoNewModeUserPlaymode
