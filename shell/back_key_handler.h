#pragma once

#include "engine/component.h"

namespace rebus {

// What the active scene does with the device back key. Each scene's builder puts one handler on the
// scene; the persistent "BackAI" hands every press to it.
class BackKeyHandler : public engine::Component {
 public:
  // Handles one press of the back key.
  virtual void OnBackKey() = 0;
};

}  // namespace rebus
