#pragma once

#include "shell/back_key_handler.h"

namespace rebus {

class MapController;

// What the device back key may do in the regular mode: the scene's back-key handler.
class BackAIOrigMode : public BackKeyHandler {
 public:
  MapController* mapController = nullptr;  // this object's when unset

  // Closes the topmost closable thing and refuses, or allows going back (true).
  bool CheckIfCanGoBack();
  // The player is on the stage map.
  bool CheckIfUserIsInMenu() const;
  // The whole back key of the regular mode: asks CheckIfCanGoBack, then goes back one level inside a stage
  // (touch input on, "onBack" false) or reports that the player is on the map (true: leave to the main menu).
  bool HandleBackKey();
  // HandleBackKey, and back to the main menu when the player is on the stage map.
  void OnBackKey() override;

 protected:
  void Awake() override;
};

}  // namespace rebus
