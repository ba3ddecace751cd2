#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
}

namespace rebus {

class CalendarController;
class GameControllerDailyRebus;
class ModeSelector;
class ServerController;

// The daily scene's connection-lost panel: shown when the scene opens offline or a daily screen finds the
// connection gone; its retry logs in again and, when that worked within 2 s, reopens the daily screens.
class ConnectionLostDaily : public engine::Component {
 public:
  // The panel, the retry button's label and its loading animation, the dark background.
  engine::GameObject* noInternetPanel = nullptr;
  engine::GameObject* textOK = nullptr;
  engine::GameObject* loadingAnimation = nullptr;
  engine::GameObject* background = nullptr;
  // Seconds after a retry before its result is judged.
  float timeDelayToShowAnimation = 2.f;
  // References (found when unset).
  ServerController* serverController = nullptr;
  GameControllerDailyRebus* dailyController = nullptr;
  CalendarController* calendar = nullptr;
  ModeSelector* modeSelector = nullptr;

  // Shows the panel and closes the rebus and the calendar behind it.
  void ShowConnectionLostPanel();
  // The retry button: logs in again and judges the result after timeDelayToShowAnimation.
  void ClickRetryEstablishConnection();
  // Back to the main menu.
  void ReturnToMenu();
  // Asks for today's rebus again (without a daily controller: hides the panel).
  void ConnectionReEstablished();
  // Shows the daily screens and hides the panel.
  void EnableDailyRebus();
  // Hides the panel and its background.
  void CloseConnectionLost();
  // The panel is on screen.
  bool isShowing() const;
  // A retry is being judged.
  bool isRetrying() const { return retrying_; }

 protected:
  void OnEnable() override;

 private:
  void FindReferences();
  void ShowLabel(bool label);
  void TryToLogIn();
  engine::Task Retry();
  bool retrying_ = false;
};

}  // namespace rebus
