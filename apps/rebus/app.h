#pragma once

namespace rebus {

// The rebus program: parses the command line, loads the settings, opens the store and runs the game in the
// chosen backend. Returns the process exit code (2 for bad options or settings).
int RunApp(int argc, char** argv);

}  // namespace rebus
