#pragma once

#include <functional>

#include "shell/ui/settings_panel.h"

namespace engine {
class GameObject;
}

namespace rebus {

class BackAIGeneral;
class Buttons;

// The kit's settings panel under `root` at local z `depth`, wired to the shell's settings script
// `buttons`, to a reset dialog of its own (a ResetProgress added to `root`) and to the shared back-key
// rules `general`; `onInfo` adds the panel's information button. Returns the panel's parts.
ui::SettingsPanelParts BuildShellSettings(engine::GameObject* root, Buttons* buttons, BackAIGeneral* general,
                                          float depth, std::function<void()> onInfo = {});

}  // namespace rebus
