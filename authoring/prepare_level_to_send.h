#pragma once

#include <string>
#include <vector>

#include "authoring/authoring_assets.h"
#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxContainer;
class BoxToLoad;
class LevelToLoad;
class StageChanger;

// Adds new boxes, rebuses and cards in memory and keeps them pending until they are sent; also takes the
// answer of a new rebus and the picture of a new card.
class PrepareLevelToSend : public engine::Component {
 public:
  // Added and not yet sent, in the order they were added (from every box and rebus opened).
  std::vector<BoxRef> additionalBoxes;
  std::vector<LevelRef> additionalLevels;
  std::vector<CardRef> additionalCards;
  // The box list and the stage changer (whose areas carry the open box and rebus).
  engine::Weak<BoxContainer> boxContainer;
  engine::Weak<StageChanger> stageChanger;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // A new box numbered after the last, with its button; only on the box list, once it has arrived.
  void AddNewBox();
  // A new rebus at the end of the open box (at most 9), with its button.
  void AddNewRebus();
  // A new card at the end of the open rebus (at most 4), with its tile.
  void AddNewCard();

  // Sets the answer of the open rebus when it is a new one not yet sent; false (with a message on the
  // status line) when the word is not an answer or no such rebus is open.
  bool SetRebusAnswer(const std::string& word);
  // Gives a picture to a new card of the open rebus: the first still without one, else the last new card
  // (its picture is replaced); false (with a message) when the open rebus has no new card.
  bool SetCardPicture(Picture picture);

  // The open box and rebus (null when none).
  BoxRef OpenBox() const;
  LevelRef OpenLevel() const;

 private:
  BoxToLoad* Boxes() const;
  LevelToLoad* Levels() const;
  // Logs a line and shows a text.
  void Report(const std::string& logLine, std::string statusText);
};

}  // namespace PictavoNewMode
