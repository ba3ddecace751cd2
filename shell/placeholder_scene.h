#pragma once

#include <string>

namespace rebus {

struct ShellConfig;

// Builds a mode's scene that is not in this build yet: its title, a notice, and a button "BackToMenuBTN"
// (and the back key) back to the main menu through the transition.
void BuildPlaceholderModeScene(const ShellConfig& config, const std::string& title);

}  // namespace rebus
