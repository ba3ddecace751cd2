#pragma once

#include <string>
#include <vector>

namespace PictavoNewModeUserPlaymode {

// One picture card of a box rebus.
struct CardSO {
  std::string name;   // display name, "Card_{0}"
  int cardOrder = 0;  // place in the rebus, counted from 1
  bool bought = false;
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
};

// One box: its number and its rebuses in place order.
struct BoxSO {
  std::string name;   // display name, "Box_{0}_SO"
  int boxNumber = 0;  // counted from 1
  std::vector<LevelSO> levelsInBox;
};

}  // namespace PictavoNewModeUserPlaymode
