/*
 * Captures the screen in a task started by ShareFriend, encodes it as PNG, writes it to the
 * temporary folder and announces the path. An unreadable screen, a failed encoding or a failed
 * write ends the task early, with neither label nor event touched.
 */
#include "services/share_screenshot.h"

#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"
#include "services/service_ports.h"

namespace rebus {

std::string ShareScreenshot::FilePath() {
  return platform::TempDir() + kSharedImageName;
}

void ShareScreenshot::ShareFriend() {
  StartTask(CaptureAtEndOfFrame());
}

engine::Task ShareScreenshot::CaptureAtEndOfFrame() {
  // Waiting lets the frame finish drawing before its pixels are read.
  co_await engine::EndOfFrame();
  platform::Image screen = CaptureScreen();
  if (screen.Empty()) {
    platform::Log("share screenshot: the screen cannot be read");
    co_return;
  }
  // 24-bit colour: the picture is opaque whatever the frame's alpha.
  for (size_t i = 3; i < screen.pixels.size(); i += 4) screen.pixels[i] = 255;
  const std::string png = platform::EncodePng(screen);
  // Frees the raw pixels before the file is written; only the PNG is needed from here.
  screen = {};
  const std::string path = FilePath();
  if (png.empty() || !platform::WriteWholeFile(path, png)) {
    platform::Log("share screenshot: cannot write " + path);
    co_return;
  }
  platform::Log("shared screenshot: " + path);
  if (engine::TextMesh* label = pathLabel.Get()) label->text = "Снимок экрана сохранён:\n" + path;
  OnShared.Invoke(path);
}

}  // namespace rebus
