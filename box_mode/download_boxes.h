#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The box catalogue: after the box-mode login it fetches the number of boxes and every box record; when a
// box without content is opened it fetches the box's preview pictures, makes one rebus asset per rebus and
// hands them on, in place order, to the content download. A failed request, a reply that is not the
// expected record, an empty preview address or a picture that does not arrive shows the connection-lost
// panel instead of leaving the screen loading.
class DownloadBoxes : public engine::Component {
 public:
  using Rebus = PreviewRebus;
  // One preview received while a box's previews come in: the picture, the index of its entry and the index
  // of its rebus asset in the box.
  struct DownloadedPreview {
    BoxSprite previewImage;
    int index = 0;
    int levelIndex = 0;
  };

  // The box records of the last catalogue download; entry i describes box i + 1.
  std::vector<BoxPreview> receivedBoxes;
  std::vector<DownloadedPreview> downloadedPreviews;
  int previewsAmount = 0;
  // Running number of the rebus assets' names, back to 1 after each box.
  int SONumber = 1;

  rebus::LoginUser* loginUser = nullptr;
  BoxContainer* boxContainer = nullptr;
  rebus::GameState* gameState = nullptr;
  ConnectionLost* connectionLost = nullptr;
  double requestTimeout = kBoxRequestTimeout;

  // The box records are in: the number received.
  engine::Event<int> OnDataReceived;
  // Once per rebus of an opened box, in place order, when all its previews are in: the rebus asset, the box
  // index and the number of rebuses in the box.
  engine::Event<LevelSO&, int, int> OnLevelPreviewLoaded;
  // A request failed or a reply was not the expected record; raised before the connection-lost panel shows.
  engine::Event<> OnDownloadFailed;

  // Fetches the count and then every box record.
  engine::Task GetBoxesAmount();
  // Fetches the records of boxes 1 … boxesNumber one after another, then raises OnDataReceived.
  engine::Task GetBoxesCount(int boxesNumber);
  // Fetches the record of box boxOrder + 1 and appends it to receivedBoxes.
  engine::Task TryToGetBox(int boxOrder);
  // Starts the preview download of the box with this index (0-based).
  void DownloadLevelsPreview(int boxNumber);
  // Appends a new rebus asset named "level {SONumber}" to the box.
  LevelSO& CreateNewLevel(BoxSO& currentBox);
  // One preview picture of rebus asset levelIndex of box boxNumber.
  engine::Task DownloadPreviewImage(int inBoxOrder, std::string url, int levelIndex, int boxNumber,
                                    int rebusesInBox);
  // Counts a preview in; once all are in, hands the rebuses on in place order.
  void SetLevelPreviewImage(BoxSprite previewImage, int levelIndex, int boxNumber, int rebusesInBox);

 protected:
  void OnEnable() override;

 private:
  // Ends the catalogue's work with the connection-lost panel.
  void Fail(std::string_view why);
  // Drops the rebus assets of every box when a box's previews did not all arrive.
  void DropPreviews();
  bool StartLogin();

  int previewBox_ = -1;  // index of the box whose previews are in flight
  PictureWaitBudget pictureWait_;
};

}  // namespace PictavoNewModeUserPlaymode
