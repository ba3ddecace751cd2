#pragma once

#include "engine/component.h"
#include "engine/task.h"
#include "shell/input_blocker.h"

namespace engine {
class GameObject;
}
namespace rebus {
class LoginUser;
}

namespace PictavoNewModeUserPlaymode {

// The box mode's connection-lost panel: shown by activating its object (the catalogue and the content
// download do when a request fails); while it is on, only its own three buttons take touches. Retry logs in
// again and judges the result after `timeDelayToShowAnimation` seconds.
class ConnectionLost : public engine::Component {
 public:
  rebus::LoginUser* loginUser = nullptr;
  engine::GameObject* buttonRetryToConnect = nullptr;
  engine::GameObject* buttonReturn = nullptr;
  engine::GameObject* buttonBackToMenu = nullptr;
  // The retry button's label, and the animation shown instead of it while retrying.
  engine::GameObject* textOK = nullptr;
  engine::GameObject* loadingAnimation = nullptr;
  engine::GameObject* background = nullptr;
  float timeDelayToShowAnimation = 2.f;
  // Build index of the scene the panel is in, noted when it is shown.
  int sceneNumber = 0;

  // The retry button: in the box-mode scene, logs in and hides the panel if that worked 2 s later.
  void RetryToConnect();
  // In the box-mode scene, loads the scene with index 2.
  void GoBack();
  // The connection is back: the retry button stops reacting and the panel, animation and background go.
  void ConnectionReEstablished();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Retry();
  rebus::InputBlocker blocker_;
};

}  // namespace PictavoNewModeUserPlaymode
