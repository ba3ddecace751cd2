#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class TextMesh;
}

namespace rebus {

// The screenshot for sharing: at the end of the frame the whole screen is read, encoded as PNG and written
// to "shared img.png" in the temporary cache folder (replacing an older one). On the desktop nothing is
// sent anywhere: the file's path is shown on `pathLabel` and logged for the player to find it.
class ShareScreenshot : public engine::Component {
 public:
  // Where the file's path is shown (optional).
  engine::Weak<engine::TextMesh> pathLabel;
  // Raised with the file's path once it has been written.
  engine::Event<std::string> OnShared;

  // Bound to the share control.
  void ShareFriend();
  // The file the screenshot goes to.
  static std::string FilePath();

 private:
  engine::Task CaptureAtEndOfFrame();
};

// The screenshot's file name in the temporary folder.
inline constexpr char kSharedImageName[] = "shared img.png";

}  // namespace rebus
