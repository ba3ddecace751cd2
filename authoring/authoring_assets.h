#pragma once

// The in-memory content the authoring screen builds and sends: boxes, their rebuses and cards. Made at
// run time, never saved; shared between the box list, the pending lists and the picture downloads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/picture.h"

namespace PictavoNewMode {

// One picture card of a rebus.
struct CardSO {
  std::string name;    // "card {0} SO" from the server, "newCard_{0}" when added here
  int cardOrder = 0;   // place in the rebus, from 1
  Picture cardSprite;  // none for a new card until one is chosen
};

// One rebus of a box.
struct LevelSO {
  std::string name;                        // "rebus {0} SO" from the server, "newRebus_{0}" when added
  int inBoxOrder = 0;                      // place in the box, from 1
  std::optional<std::string> rightAnswer;  // none for a new rebus until one is entered
  Picture levelPreviewImage;
  std::vector<std::shared_ptr<CardSO>> cards;
  bool isCompleted = false;  // a test-solve passed
};

// One box.
struct BoxSO {
  std::string name;   // "box {0} SO" from the server, "newBox_{0}" when added here
  int boxNumber = 0;  // from 1
  std::vector<std::shared_ptr<LevelSO>> levelsInBox;  // in the order of their places
};

using BoxRef = std::shared_ptr<BoxSO>;
using LevelRef = std::shared_ptr<LevelSO>;
using CardRef = std::shared_ptr<CardSO>;

// The most rebuses in a box and cards in a rebus.
inline constexpr int kMaxRebusesInBox = 9;
inline constexpr int kMaxCardsInRebus = 4;

// The box that holds a rebus, or null.
BoxRef BoxOfLevel(const std::vector<BoxRef>& boxes, const LevelSO* level);
// The box and rebus that hold a card; nulls when none does.
std::pair<BoxRef, LevelRef> OwnersOfCard(const std::vector<BoxRef>& boxes, const CardSO* card);
// A rebus's answer is present and not empty.
bool HasAnswer(const LevelSO& level);

}  // namespace PictavoNewMode
