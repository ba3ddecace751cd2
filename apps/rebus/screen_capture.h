#pragma once

#include <string>

#include "platform/image.h"

namespace engine {
class Engine;
}

namespace rebus {

// Where the drawing backend finds its fonts (from the settings).
struct ScreenFonts {
  std::string fontDir;
  std::string emojiFont;
};

// Whether this build can draw frames without a display.
bool CanCaptureScreen();
// Draws the engine's current frame with the software renderer and writes it as PNG; the error text, empty
// on success.
std::string CaptureScreenPng(engine::Engine& engine, const ScreenFonts& fonts, const std::string& file);
// Draws the engine's current frame with the software renderer; its pixels, empty when it cannot.
platform::Image CaptureScreenImage(engine::Engine& engine, const ScreenFonts& fonts);
// Runs the game in a window until it quits (quit handlers run and the store is saved); false when this
// build or machine has no window.
bool RunWindowed(engine::Engine& engine, const ScreenFonts& fonts);

}  // namespace rebus
