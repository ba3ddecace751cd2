#pragma once

#include "engine/component.h"

namespace rebus {

// The device back key (persistent object "BackAI"): each press goes to the active scene's
// BackKeyHandler; a scene without one ignores the key. Inactive while the box-mode scene is open.
class BackAI : public engine::Component {
 public:
  // Handles one press of the back key.
  void OnBackKey();

 protected:
  void Awake() override;
  void Update() override;
};

// Returns to the main menu through the scene's transition (ModeSelector.GoBackToMainMenu), or loads it
// directly when the scene has no mode selector.
void ReturnToMainMenu();

// The scene's shared-panel rules (BackAIGeneral) allow going back; they close the topmost shared panel
// and refuse otherwise. A scene without them allows.
bool SharedPanelsAllowBack();

}  // namespace rebus
