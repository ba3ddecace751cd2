#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rebus {

class LoadingTransition;
class NewModePlayerDatabase;

// Enters the modes from the main menu and returns to it from every mode, through the loading transition.
class ModeSelector : public engine::Component {
 public:
  // The scene's transition (found when unset).
  LoadingTransition* loadingTransition = nullptr;
  // The progress store (found when unset).
  NewModePlayerDatabase* progress = nullptr;
  // The mode buttons.
  std::vector<engine::GameObject*> gameModes;
  // The no-internet panel, its close button and its normal scale.
  engine::GameObject* noInternetPanel = nullptr;
  engine::Button* noInternetClose = nullptr;
  engine::Vec3 panelScale{0.9f, 0.5f, 1.f};

  // Regular mode: analytics "user_entered_original_mode", the daily rebus not to be opened, scene 2.
  void StartOriginalMode();
  // Box mode: the back-key handler off, analytics "user_entered_4card_mode", scene 3.
  void Start4CardMode();
  // Daily rebus: analytics "user_entered_daily_rebus", the daily rebus to be opened, scene 4.
  void StartDailyRebus();
  // Back to the main menu: the back-key handler on, every touch item off, scene 1.
  void GoBackToMainMenu();
  // Shows the no-internet panel (scales in over 0.2 s, then its close button works).
  void ShowCantStartDailyRebus();
  // Hides it (scales out over 0.2 s).
  void CloseCantStartDailyRebus();

 protected:
  void Awake() override;

 private:
  void Transition(int buildIndex);
  NewModePlayerDatabase* Progress();
};

}  // namespace rebus
