#pragma once

#include "engine/component.h"

namespace rebus {

class LoadingTransition;

// The start sequence of the loading scene (object "null"): first-start values, the end of a reset, the
// conversion of old saves, the screen's aspect and zoom, then the move to the main menu.
class NewStartAi : public engine::Component {
 public:
  // 1 while a regular-mode stage's rebus grid is open, 0 on the stage map.
  static int Status;
  // The camera zoom factor worked out at start.
  static float CamZoom;

  // Runs the start sequence (once per component; later calls do nothing).
  void LoadGame();
  // Shows the loading transition and starts it towards the main menu.
  void onLoadGame();
  // Converts saves of the earlier layout and loads the main menu directly.
  void onUpdateSaves();

 protected:
  void Start() override;

 private:
  LoadingTransition* transition_ = nullptr;
  bool loaded_ = false;
};

}  // namespace rebus
