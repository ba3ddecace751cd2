#include "apps/rebus/screen_capture.h"

namespace rebus {

// Used when the build has no SDL backend.
bool CanCaptureScreen() {
  return false;
}
std::string CaptureScreenPng(engine::Engine&, const ScreenFonts&, const std::string&) {
  return "this build cannot draw screenshots";
}
platform::Image CaptureScreenImage(engine::Engine&, const ScreenFonts&) {
  return {};
}
bool RunWindowed(engine::Engine&, const ScreenFonts&) {
  return false;
}

}  // namespace rebus
