/*
 * Blocks the rest of the scene while its panel is up and gives back exactly what it blocked.
 * OnEnable records each scroll and button it switches off, and OnDisable walks those two lists. A
 * retry starts a login and a delayed check side by side, and the check either closes the panel or
 * brings the retry label back.
 */
#include "daily/connection_lost.h"

#include "daily/daily_scene.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "server/login_user.h"
#include "shell/scene_ids.h"

namespace rebus {

using daily::Show;

void ConnectionLost::ShowLabel(bool label) {
  Show(textOK, label);
  Show(loadingAnimation, !label);
}

void ConnectionLost::OwnButtons(bool interactable) {
  for (engine::Button* button : {buttonRetryToConnect, buttonReturn, buttonBackToMenu})
    if (button) button->interactable = interactable;
}

void ConnectionLost::OnEnable() {
  if (!loginUser) loginUser = engine::FindObjectOfType<LoginUser>(true);
  // Everything else of the scene stops reacting; what was already off stays off when the panel goes.
  for (engine::ScrollRect* scroll : engine::FindObjectsOfType<engine::ScrollRect>(true)) {
    // Items already off are not recorded, otherwise OnDisable would switch on something that was
    // off before the panel came.
    if (!scroll->enabled()) continue;
    scroll->SetEnabled(false);
    disabledScrolls_.emplace_back(scroll);
  }
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
    if (!button->interactable || button == buttonRetryToConnect || button == buttonReturn ||
        button == buttonBackToMenu)
      continue;
    button->interactable = false;
    disabledButtons_.emplace_back(button);
  }
  // ConnectionReEstablished leaves the retry button unresponsive, so it has to be switched on
  // again at the next showing.
  OwnButtons(true);
  ShowLabel(true);
  Show(background, true);
  // RetryToConnect and GoBack compare this number with the box-mode scene, so they act only after
  // it has been noted here.
  sceneNumber = engine::SceneManager::GetActiveScene().buildIndex;
  if (sceneNumber == scenes::kRegularMode && showBoxViewBackButton) showBoxViewBackButton(*this);
}

void ConnectionLost::OnDisable() {
  // The references are weak: an object destroyed while the panel was up is skipped.
  for (auto& scroll : disabledScrolls_)
    if (scroll) scroll->SetEnabled(true);
  for (auto& button : disabledButtons_)
    if (button) button->interactable = true;
  disabledScrolls_.clear();
  disabledButtons_.clear();
}

void ConnectionLost::RetryToConnect() {
  if (sceneNumber != scenes::kBoxMode || !loginUser) return;
  Show(loadingAnimation, true);
  Show(textOK, false);
  Show(background, true);
  // The login is loginUser's task and Retry is the panel's; they meet only in loginUser->logined,
  // read after the delay.
  loginUser->StartTask(loginUser->LoginGuest());
  StartTask(Retry());
}

engine::Task ConnectionLost::Retry() {
  co_await engine::WaitSeconds(timeDelayToShowAnimation);
  if (loginUser && loginUser->logined) {
    ConnectionReEstablished();
  } else {
    ShowLabel(true);
  }
}

void ConnectionLost::ConnectionReEstablished() {
  if (buttonRetryToConnect) buttonRetryToConnect->interactable = false;
  Show(loadingAnimation, false);
  Show(background, false);
  gameObject().SetActive(false);
}

void ConnectionLost::GoBack() {
  if (sceneNumber == scenes::kBoxMode) engine::SceneManager::LoadScene(goBackScene);
}

}  // namespace rebus
