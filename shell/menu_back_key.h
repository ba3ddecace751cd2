#pragma once

#include "shell/back_key_handler.h"

namespace rebus {

// The main menu's back key: closes the topmost shared panel (BackAIGeneral); the key never leaves the
// application.
class MenuBackKey : public BackKeyHandler {
 public:
  void OnBackKey() override;
};

}  // namespace rebus
