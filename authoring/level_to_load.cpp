/*
 * Opens and closes one rebus of the current box, building a tile for each of its cards. OpenLevel
 * checks the number, closes the rebus that was open, then shows the answer field and the tiles and
 * tells the stage changer; CloseLevel undoes this. The tiles are held by weak references, so one
 * destroyed elsewhere is simply skipped.
 */
#include "authoring/level_to_load.h"

#include <fmt/format.h>

#include "authoring/box_to_load.h"
#include "authoring/level_tile_image.h"
#include "authoring/stage_changer.h"
#include "engine/find.h"
#include "engine/templates.h"
#include "platform/log.h"

namespace PictavoNewMode {

BoxToLoad* LevelToLoad::Boxes() {
  if (!boxToLoad) boxToLoad = engine::FindObjectOfType<BoxToLoad>(true);
  return boxToLoad.Get();
}

StageChanger* LevelToLoad::Changer() {
  if (!stageChanger) stageChanger = engine::FindObjectOfType<StageChanger>(true);
  return stageChanger.Get();
}

void LevelToLoad::ShowInput(bool shown) {
  if (engine::GameObject* input = inputArea.Get()) input->SetActive(shown);
}

void LevelToLoad::OpenLevel(int levelNumber) {
  BoxToLoad* boxes = Boxes();
  const BoxRef box = boxes ? boxes->currentBox : nullptr;
  if (!box) return;
  // The index counts from 0 but the log counts from 1. A bad number leaves the open rebus as it
  // is.
  if (levelNumber < 0 || levelNumber >= static_cast<int>(box->levelsInBox.size())) {
    platform::Logf("Box {} has no rebus {}", box->boxNumber, levelNumber + 1);
    return;
  }
  // Closing first clears the old tiles, which would otherwise stay beside the new ones.
  if (currentLevel) CloseLevel();
  ShowInput(true);
  currentLevel = box->levelsInBox[levelNumber];
  for (const CardRef& card : currentLevel->cards) AddTile(card, false);
  if (StageChanger* changer = Changer()) changer->ShowOpenLevel(true);
}

void LevelToLoad::CloseLevel() {
  for (auto& tile : tiles_)
    if (engine::GameObject* object = tile.Get()) engine::Destroy(object);
  tiles_.clear();
  ShowInput(false);
  currentLevel.reset();
  if (StageChanger* changer = Changer()) changer->ShowOpenLevel(false);
}

LevelTileImage* LevelToLoad::AddTile(const CardRef& card, bool isNew) {
  engine::GameObject* parent = cardsContainer ? cardsContainer.Get() : &gameObject();
  engine::GameObject* tile = engine::Instantiate(levelTileTemplate, parent);
  if (!tile) return nullptr;
  tile->SetName(std::string(isNew ? "New_Card_" : "Card_") + std::to_string(card->cardOrder));
  // The template may bring its own LevelTileImage; one is added only when it does not.
  LevelTileImage* image = tile->GetComponent<LevelTileImage>();
  if (!image) image = tile->AddComponent<LevelTileImage>();
  image->SetCard(card);
  tiles_.emplace_back(tile);
  return image;
}

std::vector<LevelTileImage*> LevelToLoad::Tiles() const {
  std::vector<LevelTileImage*> out;
  // A tile already marked for destruction can still be reached through its reference, so it is
  // left out here.
  for (const auto& tile : tiles_)
    if (engine::GameObject* object = tile.Get(); object && !object->destroyPending())
      if (LevelTileImage* image = object->GetComponent<LevelTileImage>()) out.push_back(image);
  return out;
}

}  // namespace PictavoNewMode
