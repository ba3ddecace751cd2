#pragma once

#include "shell/back_key_handler.h"

namespace rebus {

class ConnectionLostDaily;
class GameControllerDailyRebus;

// The daily scene's back key: the shared panels first (settings, reset, open dialogs such as the
// connection-lost panel, which leads to the menu), then the hint window is closed, a rebus goes back to
// the calendar and the calendar to the main menu; nothing happens while a solve is being celebrated.
class DailyBackKey : public BackKeyHandler {
 public:
  GameControllerDailyRebus* controller = nullptr;
  ConnectionLostDaily* connectionLost = nullptr;

  void OnBackKey() override;
};

}  // namespace rebus
