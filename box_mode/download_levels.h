#pragma once

#include <string>
#include <string_view>

#include "box_mode/box_records.h"
#include "box_mode/box_requests.h"
#include "box_mode/picture_worker.h"
#include "core/box_assets.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/task.h"

namespace rebus {
class GameState;
class LoginUser;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class ConnectionLost;
class DownloadBoxes;
class SaveToDisk;

// The box content download: for every rebus handed on by the catalogue it fetches the rebus record (answers
// and card addresses) and every card picture; when the box's last picture has arrived it writes the save
// file and reports the box complete. A failed request or picture, or a reply that is not a rebus record,
// shows the connection-lost panel, empties every box's rebus list and writes nothing.
class DownloadLevels : public engine::Component {
 public:
  using Rebus = RebusRecord;

  // Index of the box being downloaded; back to 0 once it is complete.
  int openedBoxNumber = 0;
  rebus::LoginUser* loginUser = nullptr;
  DownloadBoxes* downloadBoxes = nullptr;
  rebus::GameState* gameState = nullptr;
  SaveToDisk* saveToDisk = nullptr;
  ConnectionLost* connectionLost = nullptr;
  // Found by type when the component is enabled.
  BoxContainer* boxContainer = nullptr;
  double requestTimeout = kBoxRequestTimeout;

  // Every card picture of the box has arrived and the save file is written: the box index.
  engine::Event<int> OnAllBoxLevelsDownloaded;
  // A request failed or a reply was not the expected record; raised before the connection-lost panel shows.
  engine::Event<> OnDownloadFailed;

  // Handler of the catalogue's OnLevelPreviewLoaded: starts the rebus's download.
  void DownloadLevel(LevelSO& level, int boxNumber, int rebusesInBox);
  // One rebus record, then its cards.
  engine::Task DownloadRebus(int boxNumber, int levelIndex, int inBoxOrder);
  // Fills the rebus asset from its record and starts one task per card.
  void FillLevelsSO(RebusRecord receivedRebus, int boxNumber, int levelIndex);
  // One card picture.
  engine::Task DownloadCardImage(std::string url, int boxNumber, int levelIndex, int cardIndex);
  // Sets a card's picture; writes and reports the box once it is complete.
  void SetCardImage(BoxSprite cardSprite, int boxNumber, int levelIndex, int cardIndex);
  // Every rebus has its card list and every card its picture.
  static bool CheckIfAllImagesAreLoaded(const BoxSO& box);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The failure path: the panel, every box's rebus list emptied, every task of this component stopped.
  void Fail(std::string_view why);
  // The asset of a rebus still in the box, or nullptr when the box has been emptied meanwhile.
  LevelSO* LevelAt(int boxNumber, int levelIndex);
  void CompleteIfLoaded(int boxNumber);

  std::uint64_t previewSubscription_ = 0;
  PictureWaitBudget pictureWait_;
};

}  // namespace PictavoNewModeUserPlaymode
