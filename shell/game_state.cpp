/*
 * Keeps one of three state objects active by routing the three setters through Switch.
 */
#include "shell/game_state.h"

#include "engine/game_object.h"

namespace rebus {

void GameState::Switch(engine::GameObject* state) {
  // The others go off before the new state comes on; a null state turns all three off.
  for (engine::GameObject* other : {stateLoading, statePlaying, statePlayingAnimation}) {
    if (other && other != state) other->SetActive(false);
  }
  currentState = state;
  if (state) state->SetActive(true);
}

void GameState::SetStateLoading() {
  Switch(stateLoading);
}
void GameState::SetStatePlaying() {
  Switch(statePlaying);
}
void GameState::SetStatePlayingAnimation() {
  Switch(statePlayingAnimation);
}

}  // namespace rebus
