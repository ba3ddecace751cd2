#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
namespace rebus {
class GameState;
class NewModePlayerDatabase;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class BoxToLoad;
class DownloadBoxes;

// Lays the box list out once the catalogue knows how many boxes there are: one entry from the box
// template per box (named "Box_{n}", with a Box, its SetBoxSprite and a Button below it), one empty asset
// per box, and each box's state from the progress records.
class BoxSpawner : public engine::Component {
 public:
  DownloadBoxes* downloadBoxes = nullptr;
  BoxContainer* boxContainer = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::GameState* gameState = nullptr;
  engine::ScrollRect* scrollableArea = nullptr;
  // The box template, where boxes are made, and the height of one box in the list.
  std::string boxTemplate = "Box";
  engine::GameObject* container = nullptr;
  float boxHeight = 5.f;
  // The list's content is boxHeight × boxes − contentTrim long; box i lies (i − ½) box heights below the
  // container's top, less `topMargin`.
  float contentTrim = 5.f;
  float topMargin = 0.f;

  // The progress records of every box are loaded: the store (the banner logic reads it).
  engine::Event<rebus::NewModePlayerDatabase&> OnSavesRetrieved;

  // Handler of the catalogue's OnDataReceived: lays out boxesAmount boxes.
  void SpawnEmptyBoxes(int boxesAmount);
  // Sets every box accessible or locked from the records and redraws it.
  void SetBoxStates();
  // The box with index boxNumber (0-based) has a record that is fully completed.
  bool CheckIfPreviousBoxCompleted(int boxNumber);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  rebus::NewModePlayerDatabase* Database();
  std::uint64_t dataSubscription_ = 0;
};

// Refreshes the box list when the player comes back from a box: scrolls to the first box not yet
// completed, updates the counters and opens boxes whose unlock was recorded.
class UpdateBoxes : public engine::Component {
 public:
  BoxContainer* boxContainer = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  engine::ScrollRect* scrollableArea = nullptr;
  class GameStateChanger* gameStateChanger = nullptr;

  // The refresh.
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::uint64_t returnSubscription_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
