#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace rebus {

class LoginUser;

// The box mode's connection-lost panel: while it is up nothing else of the scene reacts; its retry logs the
// box-mode account in again and closes the panel when that worked within 2 s.
class ConnectionLost : public engine::Component {
 public:
  // The box-mode account (found when unset).
  LoginUser* loginUser = nullptr;
  // The panel's own buttons.
  engine::Button* buttonRetryToConnect = nullptr;
  engine::Button* buttonReturn = nullptr;
  engine::Button* buttonBackToMenu = nullptr;
  // The retry label, its loading animation, the background.
  engine::GameObject* textOK = nullptr;
  engine::GameObject* loadingAnimation = nullptr;
  engine::GameObject* background = nullptr;
  // Seconds after a retry before its result is judged.
  float timeDelayToShowAnimation = 2.f;
  // Build index of the active scene, noted when the panel shows.
  int sceneNumber = 0;
  // The scene GoBack loads from the box mode.
  int goBackScene = 2;
  // In the regular-mode scene: shows the box view's back button and directs it to this panel.
  std::function<void(ConnectionLost&)> showBoxViewBackButton;

  // The retry button (box-mode scene only).
  void RetryToConnect();
  // Leaves the box mode.
  void GoBack();
  // The login is back: the retry stops reacting and the panel closes.
  void ConnectionReEstablished();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLabel(bool label);
  void OwnButtons(bool interactable);
  engine::Task Retry();
  std::vector<engine::Weak<engine::Button>> disabledButtons_;
  std::vector<engine::Weak<engine::ScrollRect>> disabledScrolls_;
};

}  // namespace rebus
