#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus {

class NewModePlayerDatabase;

// The settings page's reset-progress dialog.
class ResetProgress : public engine::Component {
 public:
  // The dialog panel.
  engine::Weak<engine::GameObject> resetProgressWindow;
  // The settings panel it covers.
  engine::Weak<engine::GameObject> settingsPanel;
  // The progress store (found among the loaded objects when unset).
  engine::Weak<NewModePlayerDatabase> database;
  // The dialog is open.
  bool opened = false;

  // Shows the dialog, hides the settings panel.
  void ShowResetProgressWindow();
  // Hides the dialog, shows the settings panel.
  void HideResetProgressWindow();
  // Resets progress (coins survive).
  void ClearAllPlayerData();
  // Wipes everything.
  void TestClearAll();

 private:
  NewModePlayerDatabase* Database();
};

}  // namespace rebus
