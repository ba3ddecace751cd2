#pragma once

#include <vector>

#include "core/box_assets.h"
#include "engine/component.h"
#include "engine/task.h"

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class DownloadBoxes;

// Shows on every box of the list the preview of its first rebus: once the catalogue is in, each box's
// first preview address is fetched (all at once, online only). A picture that does not arrive leaves the
// box's own look; nothing else depends on it.
class BoxListPreviews : public engine::Component {
 public:
  DownloadBoxes* downloadBoxes = nullptr;
  BoxContainer* boxContainer = nullptr;
  double requestTimeout = 30;

  // Starts the fetches for the boxes laid out.
  void FetchPreviews();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task Fetch(int index, std::string url);

  std::vector<BoxSprite> pictures_;
  std::uint64_t dataSubscription_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
