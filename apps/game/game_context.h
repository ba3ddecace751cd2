#pragma once

#include <string>

#include "platform/settings.h"
#include "shell/mode_context.h"

namespace rebus {

// The mode context of the game: the installed ad and analytics services, the ads controller's reward
// events, the sound manager, the server client and the time service, the start sequence's status and the
// push id, reached through the persistent objects of the loading scene when they are called.
ModeContext MakeGameContext(const platform::Settings& settings, const std::string& contentDir,
                            float transitionTime);

}  // namespace rebus
