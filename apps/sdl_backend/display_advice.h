#pragma once

#include <string>

namespace engine::sdl {

// After SDL's video started: why its driver shows no window (SDL fell back to an offscreen or dummy
// driver that nobody asked for, as it does with no display), with what to do instead; empty when it can.
std::string NoWindowReason();

// Why SDL's video could not start (its error), with what to do instead.
std::string NoVideoReason(const std::string& sdlError);

}  // namespace engine::sdl
