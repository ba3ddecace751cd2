#pragma once

namespace rebus {

struct ShellConfig;

// Builds scene 2 (the regular mode's stage map and stages) with the shell's pieces wired in: the sound
// manager, the top buttons, the start sequence's status, the server client, the ads holder's reward
// events, analytics, the loading transition and the way back to the main menu.
void BuildRegularModeEntry(const ShellConfig& config);

}  // namespace rebus
