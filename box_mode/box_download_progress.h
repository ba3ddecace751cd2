#pragma once

#include "core/box_assets.h"
#include "engine/component.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class BoxToLoad;
class DownloadBoxes;

// How far a box's download has come, in pieces: its preview pictures, its rebus records and its card
// pictures. Cards of rebuses whose record has not arrived are counted at the average of those that have
// (two each before any has).
struct DownloadProgress {
  int done = 0;
  int total = 0;
  // Whole percent, 0 … 100.
  int Percent() const { return total > 0 ? done * 100 / total : 0; }
};
DownloadProgress CountBoxDownload(const BoxSO& box, int rebuses, int previewsArrived);

// The loading screen's indicator: while a box downloads, its share done as a filling bar and a percent;
// otherwise (the login, the catalogue) a bar that runs back and forth.
class BoxDownloadProgress : public engine::Component {
 public:
  BoxToLoad* boxToLoad = nullptr;
  DownloadBoxes* downloadBoxes = nullptr;
  BoxContainer* boxContainer = nullptr;
  engine::TextMesh* label = nullptr;
  // The bar's fill: its x scale is the share done (its sprite's pivot sits at its left edge).
  engine::GameObject* fill = nullptr;
  // The bar's full width.
  float fillWidth = 4.f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float sweep_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
