#pragma once

#include "engine/engine.h"
#include "platform/settings.h"

namespace rebus {

// Registers every scene of the game by build index and name: 0 "loading" (start sequence), 1
// "MapOfRebus_2" (main menu), 2 "MapOfRebus" (regular mode), 3 "UserPlayMode" (box mode) and 4
// "DailyRebus" (daily rebus); registers the sound clips of the content folder and the shell's templates.
// The program then loads scene 0.
void RegisterGame(engine::Engine& engine, const platform::Settings& settings);

}  // namespace rebus
