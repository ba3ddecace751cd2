#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class Button4CardModeStateChanger;
class ButtonDailyMode;

// The main menu's start: the mode buttons follow the connection (polled every 2 s), the menu music plays,
// and the daily-rebus pop-up is offered once per run.
class StartUI : public engine::Component {
 public:
  // The player object (found by name "PlayerInfo" when unset).
  engine::GameObject* playerInfo = nullptr;
  // The box-mode and daily buttons.
  Button4CardModeStateChanger* button4CardMode = nullptr;
  ButtonDailyMode* buttonDailyMode = nullptr;
  // The daily pop-up and its text.
  engine::GameObject* dailyPopUp = nullptr;
  engine::TextMesh* dailyPopUpText = nullptr;
  // Seconds per typed character.
  float typingDelay = 0.03f;
  // Seconds between two connection checks.
  float pollInterval = 2.f;

  // Enables the box-mode and daily buttons when the device reports reachability, disables them otherwise.
  void SetModesActive();
  // Starts the daily pop-up routine: after 0.5 s, once per run, when the daily rebus is unlocked and the
  // device is online.
  void StartDailyPopUpTask();
  // Hides the daily pop-up.
  void CloseDailyPopUp();
  // The daily pop-up is on screen.
  bool DailyPopUpShown() const;

 protected:
  void Start() override;

 private:
  engine::Task PollNetwork();
  engine::Task ShowDailyPopUp();
};

}  // namespace rebus
