#pragma once

#include "shell/back_key_handler.h"

namespace rebus {

class StartUI;

// The main menu's back key: closes the topmost shared panel (BackAIGeneral), then the daily pop-up; the
// key never leaves the application.
class MenuBackKey : public BackKeyHandler {
 public:
  // The menu's start (its daily pop-up), or nullptr.
  StartUI* start = nullptr;

  void OnBackKey() override;
};

}  // namespace rebus
