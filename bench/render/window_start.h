#pragma once

#include <optional>

namespace renderbench {

// The game's start in a window, as the program makes it (settings, store, scenes, the loading scene and its
// transition, the window with sound), in a fresh process: this program run again with kStartChildFlag.
// Returns the seconds from starting that process until the first frame of the main menu was on screen, or
// nullopt (said on stderr) when it did not get there.
std::optional<double> TimeWindowStart();

// Runs the start in this process and writes the moment the main menu was shown to standard output; the
// process exit code.
int RunWindowStartChild();

// The command-line flag that makes this program the child.
inline constexpr char kStartChildFlag[] = "--window-start-child";

}  // namespace renderbench
