#pragma once

#include <string>

#include "platform/settings.h"

namespace rebus {

// Registers the administrator's authoring tool as scene 5 "AdminPanel" (rebus --admin starts there), with
// the settings' addresses and credentials and the pictures folder of --admin-pictures.
void RegisterAuthoringTool(const platform::Settings& settings, const std::string& picturesFolder);

}  // namespace rebus
