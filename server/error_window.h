#pragma once

#include "engine/game_object.h"

namespace rebus {

class ServerController;

// The text of the server error window.
inline constexpr char kErrorWindowText[] = "Нет связи с сервером.\nПроверьте подключение к интернету.";

// Makes the server error window under `parent`, hidden, and gives it to the controller: a panel that takes
// every touch, its text, and a button "ButtonOK" that hides it again.
engine::GameObject* BuildErrorWindow(ServerController& controller, engine::GameObject* parent);

}  // namespace rebus
