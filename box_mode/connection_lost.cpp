/*
 * Runs the panel shown when the connection is lost: other input is blocked while it is enabled,
 * and a retry starts a guest login and checks its result after a fixed wait. OnEnable restores the
 * resting look, so each showing starts afresh.
 */
#include "box_mode/connection_lost.h"

#include "engine/box_collider.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "server/login_user.h"

namespace PictavoNewModeUserPlaymode {
namespace {

constexpr int kBoxModeScene = 3;

void SetTouch(engine::GameObject* button, bool on) {
  if (!button) return;
  if (auto* collider = button->GetComponent<engine::BoxCollider>()) collider->SetEnabled(on);
}

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void ConnectionLost::OnEnable() {
  if (!loginUser) loginUser = engine::FindObjectOfType<rebus::LoginUser>(true);
  blocker_.Block();
  for (engine::GameObject* button : {buttonRetryToConnect, buttonReturn, buttonBackToMenu})
    SetTouch(button, true);
  Show(textOK, true);
  Show(loadingAnimation, false);
  Show(background, true);
  // Noted here because RetryToConnect and GoBack act only in the box-mode scene.
  sceneNumber = engine::SceneManager::GetActiveScene().buildIndex;
}

void ConnectionLost::OnDisable() {
  blocker_.Unblock();
}

void ConnectionLost::RetryToConnect() {
  if (sceneNumber != kBoxModeScene) return;
  StartTask(Retry());
}

engine::Task ConnectionLost::Retry() {
  Show(textOK, false);
  Show(loadingAnimation, true);
  Show(background, true);
  // Runs as the login component's own task and is not awaited; a login slower than the delay
  // counts as failed for this attempt.
  if (loginUser && loginUser->isActiveAndEnabled()) loginUser->StartTask(loginUser->LoginGuest());
  co_await engine::WaitSeconds(timeDelayToShowAnimation);
  if (loginUser && loginUser->logined) {
    ConnectionReEstablished();
    co_return;
  }
  Show(loadingAnimation, false);
  Show(textOK, true);
}

void ConnectionLost::ConnectionReEstablished() {
  // Touches come back in OnEnable the next time the panel is shown.
  SetTouch(buttonRetryToConnect, false);
  Show(loadingAnimation, false);
  Show(background, false);
  gameObject().SetActive(false);
}

void ConnectionLost::GoBack() {
  if (sceneNumber == kBoxModeScene) engine::SceneManager::LoadScene(2);
}

}  // namespace PictavoNewModeUserPlaymode
