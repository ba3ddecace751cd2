/*
 * Routes each SDL event to the engine: pointer and key events to its input, application events to
 * quit or pause. Pointer positions pass through the view set beforehand, and a flag remembers
 * whether the left button is held, so moves and releases count only after a press.
 */
#include "apps/sdl_backend/sdl_events.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/keyboard_layout.h"

namespace engine::sdl {

void EventTranslator::Handle(const SDL_Event& e) {
  Input& input = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      engine_.Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine_.SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine_.SetPaused(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      input.TouchDownScreen(Logical(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (!mouseDown_) break;
      input.TouchMoveScreen(Logical(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.TouchUpScreen(Logical(e.button.x, e.button.y));
      break;
    case SDL_TEXTINPUT:
      // Letters arrive only here; the key events below handle just the editing and navigation
      // keys, so nothing is typed twice.
      input.TypeText(LatinToRussianLayout(e.text.text));
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          // Repeats are dropped, so holding the key sends one "back".
          if (!e.key.repeat) input.PressKey("back");
          break;
        case SDLK_BACKSPACE:
          input.PressKey("backspace");  // held down, it repeats
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!e.key.repeat) input.PressKey("enter");
          break;
        default:
          break;
      }
      break;
    case SDL_DROPFILE:
      if (e.drop.file && onFileDropped) onFileDropped(e.drop.file);
      // SDL hands over ownership of the path, so it is freed even when no handler is set.
      SDL_free(e.drop.file);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
