#include "apps/sdl_backend/window_renderer.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The name OpenGL gives its rasteriser, for a renderer whose context is current (empty when not OpenGL).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
  if (SDL_strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A desktop Linux or BSD display with no GPU device node: OpenGL there can only rasterise on the CPU, so
// there is no point paying for its start (tens of milliseconds) to find that out.
bool NoGpuDevice() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (video == nullptr || (SDL_strcmp(video, "x11") != 0 && SDL_strcmp(video, "wayland") != 0)) return false;
  std::error_code error;
  for (const char* folder : {"/dev/dri", "/dev"}) {
    for (const auto& node : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = node.path().filename().string();
      if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0 || name.rfind("nvidia", 0) == 0)
        return false;
    }
  }
  return true;
}

}  // namespace

bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  const std::string name = GlRendererName(renderer);
  for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (name.find(rasteriser) != std::string::npos) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool software) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver != nullptr && *driver != '\0') {
    if (SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!software && !NoGpuDevice()) {
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (accelerated && !DrawsInSoftware(accelerated)) return accelerated;
    if (accelerated) SDL_DestroyRenderer(accelerated);
  }
  // Without this SDL presents a software window through an OpenGL texture: on a CPU rasteriser that costs
  // more than drawing the frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace engine::sdl
