#pragma once

#include <functional>
#include <string>

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

// Turns SDL events into the engine's input: the left mouse button (and touches, which SDL also reports as
// the mouse) as the single touch, in logical screen pixels; typed text to the focused input with Latin
// letters mapped to the Russian keys at the same place (ЙЦУКЕН); Backspace, Enter (= done), Escape and the
// device's back key (= back); window close and the application's quit event as Engine::Quit; the
// application going to the background and back as pause and resume.
class EventTranslator {
 public:
  explicit EventTranslator(Engine& engine) : engine_(engine) {}

  // Handles one event.
  void Handle(const SDL_Event& event);
  // Receives the path of a file dropped onto the window (unset: drops are ignored).
  std::function<void(const std::string& path)> onFileDropped;

 private:
  Engine& engine_;
  bool mouseDown_ = false;
};

}  // namespace engine::sdl
