#pragma once

#include "engine/engine.h"
#include "platform/settings.h"

namespace rebus {

// Registers every scene and template of the game with the engine.
void RegisterGameScenes(engine::Engine& engine, const platform::Settings& settings);

}  // namespace rebus
