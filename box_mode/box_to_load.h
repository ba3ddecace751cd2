#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/box_assets.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
namespace rebus {
class AdsPort;
class GameState;
class NewModePlayerDatabase;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class Box;
class BoxContainer;
class DownloadBoxes;
class DownloadLevels;
class GameStateChanger;
class SaveToDisk;
class UnlockBox;

// One rebus thumbnail of the box view: its place in the box and its solved marks.
class Level : public engine::Component {
 public:
  int levelNumber = 0;  // 0-based place in the box
  engine::GameObject* paper = nullptr;
  engine::GameObject* skrepka = nullptr;
  engine::GameObject* greenBackground = nullptr;
  // The thumbnail's picture and its button (found on the object when not set).
  engine::SpriteRenderer* picture = nullptr;
  engine::Button* button = nullptr;
};

// The box view: opens a tapped box from memory, from its save file or from the server, plays the scene's
// opening animation, and lays the box's rebuses out as thumbnails.
class BoxToLoad : public engine::Component {
 public:
  BoxSO* currentBox = nullptr;
  std::vector<Level*> loadedLevelsInBox;
  float scrollableAreaLastValue = 0.f;
  // Index of the box being opened (read, downloaded or animated), −1 when none.
  int openingBox = -1;

  BoxContainer* boxContainer = nullptr;
  DownloadBoxes* downloadBoxes = nullptr;
  DownloadLevels* downloadLevels = nullptr;
  SaveToDisk* saveToDisk = nullptr;
  UnlockBox* unlockBox = nullptr;
  GameStateChanger* gameStateChanger = nullptr;
  rebus::GameState* gameState = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::AdsPort* ads = nullptr;
  // The box list's scrolling area.
  engine::ScrollRect* scrollableArea = nullptr;
  // Thumbnails: their template, where they are made, and their places (`PositionsRebuses`).
  std::string levelTemplate = "Level";
  engine::GameObject* levelsParent = nullptr;
  std::vector<engine::Vec3> rebusPositions;
  // The scene's box-opening animation for a box index; it must end with FinishOpening(index). Unset, the box
  // is laid out at once.
  std::function<void(int)> openingAnimation;
  // A thumbnail's tap (the level view's opening handler).
  std::function<void(Level&)> onLevelTapped;

  // Asks the save-file component to fill a box: the box index and its asset.
  engine::Event<int, BoxSO&> OnReadFile;
  // A box has been laid out: its index.
  engine::Event<int> OnBoxLaidOut;

  // The tap on a box: a locked one opens the unlock panel; an open one is opened from memory, file or server.
  void ConvertTouchItemToInt(Box& box);
  // The save file's answer: open the box, or download it when the file was rejected.
  void FileWasLoaded(int boxNumber, bool succesfully);
  // The last picture of a downloaded box has arrived (and its file is written): play the opening animation.
  void StartAnimationOnLevelDownloadFinished(int pressedBoxNumber);
  // The end of the opening animation: the list scrolls and its boxes take taps again; the box is laid out.
  void FinishOpening(int index);
  // A box could not be opened (a download failed): the list scrolls and its boxes take taps again.
  void CancelOpening();
  // Shows the box view with the box's thumbnails.
  void LoadBox(int chosenBox);
  // Destroys the thumbnails and leaves the box.
  void CloseBox();
  // Shows a thumbnail's solved marks from the box record (writing the record first when it has no rebuses).
  void UpdateLevelsState(Level& level);
  // UpdateLevelsState for every thumbnail.
  void UpdateAllLevelPreviews();
  // Scrolls the box list.
  void SetScrollValue(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnableBoxButtons(bool on);
  rebus::NewModePlayerDatabase* Database();
  std::uint64_t diskReadSubscription_ = 0;
  std::uint64_t downloadedSubscription_ = 0;
  std::uint64_t previewFailedSubscription_ = 0;
  std::uint64_t levelsFailedSubscription_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
