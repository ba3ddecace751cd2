#pragma once

#include <functional>
#include <string>

#include "apps/sdl_backend/text_renderer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// How the window backend starts.
struct WindowOptions {
  FontSetup fonts;
  // The folder of clips.json and the sound files; empty: "content/sound" found from the working folder or
  // the program's folder. Clips the game registered itself are kept.
  std::string soundDir;
  std::string title = "Ребус";
  // Window height in screen pixels; 0: 90% of the display's height. The width keeps the logical aspect.
  int windowHeight = 0;
  // Receives the path of a file dropped onto the window.
  std::function<void(const std::string& path)> onFileDropped;
};

// Opens a resizable portrait window showing the engine's logical screen (720 × 1280 by default) scaled to
// fit, with sound, and runs the frame loop on the real clock until the game quits: closing the window
// calls Engine::Quit (quit handlers, preferences saved). The start scene must be loaded before. Returns why
// no window can be opened and what to do instead (an offscreen or dummy video driver that SDL falls back to
// with no display counts as none; one named in SDL_VIDEODRIVER is used), empty after a normal end.
std::string RunWindow(Engine& engine, const WindowOptions& options = {});

}  // namespace engine::sdl
