/*
 * Connects the capture functions to the SDL backend, which does the drawing; the error text and
 * pixels it returns are passed back unchanged.
 */
#include "apps/rebus/screen_capture.h"
#include "apps/sdl_backend/sdl_backend.h"
#include "authoring/picture_chooser.h"

namespace rebus {

namespace {

engine::sdl::FontSetup Fonts(const ScreenFonts& fonts) {
  // Filled by position: the font folder first, then the emoji font.
  return {fonts.fontDir, fonts.emojiFont};
}

}  // namespace

bool CanCaptureScreen() {
  return true;
}

std::string CaptureScreenPng(engine::Engine& engine, const ScreenFonts& fonts, const std::string& file) {
  return engine::sdl::RenderToPng(engine, file, Fonts(fonts));
}

platform::Image CaptureScreenImage(engine::Engine& engine, const ScreenFonts& fonts) {
  return engine::sdl::RenderToImage(engine, Fonts(fonts));
}

std::string RunWindowed(engine::Engine& engine, const ScreenFonts& fonts) {
  engine::sdl::WindowOptions options;
  options.fonts = Fonts(fonts);
  options.title = "Ребусы";
  // Captures nothing, so the callback does not depend on this call's locals.
  options.onFileDropped = [](const std::string& path) { PictavoNewMode::DropPictureFile(path); };
  return engine::sdl::RunWindow(engine, options);
}

}  // namespace rebus
