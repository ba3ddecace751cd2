/*
 * Passes the engine and the settings on to the shell's RegisterGame.
 */
#include "apps/rebus/game_scenes.h"

#include "shell/game_registration.h"

namespace rebus {

void RegisterGameScenes(engine::Engine& engine, const platform::Settings& settings) {
  RegisterGame(engine, settings);
}

}  // namespace rebus
