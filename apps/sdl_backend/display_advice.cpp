/*
 * Puts together the messages shown when the game cannot open a window. One function judges the
 * driver SDL has already started, the other explains a failed start. Both name the display from
 * the environment and end with the same advice.
 */
#include "apps/sdl_backend/display_advice.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::sdl {
namespace {

constexpr char kInstead[] =
    "\nPlay on a desktop session or with a forwarded display (ssh -X). Without a window the game runs with\n"
    "--headless --drive (the automation driver) or draws a screen into a file with --screenshot FILE.";

std::string Environment(const char* name) {
  // getenv gives null for an unset variable; here unset and empty read alike.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The display the session names, in words.
std::string DisplayNamed() {
  const std::string x11 = Environment("DISPLAY");
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  std::string named;
  // With both variables set the two parts are joined by " and ", since SDL may have tried either.
  if (!x11.empty()) named = "no X server answers at DISPLAY=" + x11;
  if (!wayland.empty())
    named += std::string(named.empty() ? "" : " and ") + "no compositor at WAYLAND_DISPLAY=" + wayland;
  return named;
}

}  // namespace

std::string NoWindowReason() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // No current driver means that SDL's video is not running.
  if (driver == nullptr) return "no video driver: " + DisplayNamed() + "." + kInstead;
  const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver that was asked for by name, in either letter case, is a choice and not a fallback, so
  // the reason stays empty.
  if (!invisible || (asked != nullptr && SDL_strcasecmp(asked, driver) == 0)) return {};
  return "no window to show the game in: " + DisplayNamed() + ", so SDL would draw into an invisible " +
         driver + " window." + kInstead;
}

std::string NoVideoReason(const std::string& sdlError) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string reason = "no window to show the game in: ";
  // SDL's error is tied to SDL_VIDEODRIVER only when a driver was requested; otherwise it stands
  // alone.
  if (asked != nullptr && *asked != '\0')
    reason += "SDL_VIDEODRIVER=" + std::string(asked) + " failed (" + sdlError + "); ";
  else
    reason += sdlError + "; ";
  return reason + DisplayNamed() + "." + kInstead;
}

}  // namespace engine::sdl
