#pragma once

#include <functional>
#include <string>

#include "apps/sdl_backend/screen_view.h"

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
  // Where the logical screen lies in the window, in the mouse's coordinates (window points).
  void SetView(ScreenView view) { view_ = view.scale > 0 ? view : ScreenView{}; }
  // Receives the path of a file dropped onto the window (unset: drops are ignored).
  std::function<void(const std::string& path)> onFileDropped;

 private:
  Vec2 Logical(int x, int y) const { return view_.ToLogical({static_cast<float>(x), static_cast<float>(y)}); }

  Engine& engine_;
  ScreenView view_;
  bool mouseDown_ = false;
};

}  // namespace engine::sdl
