#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

// Makes the renderer of a game window: the accelerated one, unless its OpenGL rasterises on the CPU (a
// machine without a GPU driver; a Linux display with no GPU device is taken as one without asking OpenGL) or
// `software` asks for it; then SDL's software renderer, presenting its frames straight to the window. A
// renderer driver named in SDL's own hint is used as it is. Null (SDL's error set) when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool software = false);

// Whether a renderer draws in software (SDL's own or an OpenGL that rasterises on the CPU).
bool DrawsInSoftware(SDL_Renderer* renderer);

}  // namespace engine::sdl
