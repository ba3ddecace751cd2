#pragma once

#include <string>
#include <vector>

#include "authoring/authoring_assets.h"
#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxToLoad;
class LevelTileImage;
class StageChanger;

// The open rebus of the authoring screen: its card tiles and the answer field; it sits on the card area.
class LevelToLoad : public engine::Component {
 public:
  // The open rebus, or none.
  LevelRef currentLevel;
  // The answer field (an object with a TextInput), shown while a rebus is open.
  engine::Weak<engine::GameObject> inputArea;
  // The template of a card tile.
  std::string levelTileTemplate;
  // Where card tiles are made (unset: this object).
  engine::Weak<engine::GameObject> cardsContainer;
  // The open box's view and the screen's stage changer (unset: the first ones in the scene).
  engine::Weak<BoxToLoad> boxToLoad;
  engine::Weak<StageChanger> stageChanger;

  // Opens rebus `levelNumber` (from 0) of the open box: the answer field shows, a tile for each card, and
  // the rebus area slides out.
  void OpenLevel(int levelNumber);
  // Closes the open rebus: its tiles are destroyed, the answer field hides, the rebus area slides back.
  void CloseLevel();
  // Makes one card tile ("Card_{0}", or "New_Card_{0}" for a card added here); nullptr when the template
  // is unknown.
  LevelTileImage* AddTile(const CardRef& card, bool isNew);
  // The card tiles of the open rebus.
  std::vector<LevelTileImage*> Tiles() const;

 private:
  BoxToLoad* Boxes();
  StageChanger* Changer();
  void ShowInput(bool shown);
  std::vector<engine::Weak<engine::GameObject>> tiles_;
};

}  // namespace PictavoNewMode
