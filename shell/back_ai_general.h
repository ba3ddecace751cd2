#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus {

class Buttons;
class ResetProgress;

// The back key's rules for the panels every scene shares: each open panel is closed before anything else
// happens, topmost first (information links, a tutorial replayed from the settings, the reset dialog and
// any other open dialog of the kit, the settings panel, the fortune wheel).
class BackAIGeneral : public engine::Component {
 public:
  // The information links panel (closed by hiding it).
  engine::Weak<engine::GameObject> infoPanel;
  // The settings panel and a tutorial opened from it.
  engine::Weak<Buttons> settings;
  // The reset dialog.
  engine::Weak<ResetProgress> resetProgress;
  // The fortune wheel, once it exists: open, spinning, hide.
  std::function<bool()> isFortuneOpen;
  std::function<bool()> isFortuneSpinning;
  std::function<void()> hideFortune;

  // Closes the topmost open panel and refuses (false), or allows going back (true) when none is open.
  bool CheckIfCanGoBack();
};

}  // namespace rebus
