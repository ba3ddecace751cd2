/*
 * Returns the box mode to a usable state after a failed server exchange. Each step checks its own
 * reference, so a missing object skips that step alone; the audio object is searched for at each
 * call, not passed in.
 */
#include "box_mode/box_failure.h"

#include "box_mode/connection_lost.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "platform/log.h"
#include "server/login_user.h"
#include "shell/audio_m.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {

void ShowBoxConnectionLost(std::string_view why, rebus::GameState* gameState, rebus::LoginUser* loginUser,
                           ConnectionLost* connectionLost) {
  platform::Log(why);
  if (auto* audio = engine::FindObjectOfType<rebus::AudioM>(true)) audio->onPlayWrong();
  if (gameState) gameState->SetStatePlaying();
  if (loginUser) loginUser->logined = false;
  if (connectionLost) connectionLost->gameObject().SetActive(true);
}

}  // namespace PictavoNewModeUserPlaymode
