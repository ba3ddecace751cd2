#pragma once

#include <string>

#include "platform/settings.h"

namespace engine {
class GameObject;
}

namespace PictavoNewMode {

// What the authoring tool is built with.
struct AuthoringToolConfig {
  platform::Settings settings;  // addresses and the administrator's credentials
  std::string picturesFolder;   // --admin-pictures (empty: none)
};

// Builds the authoring tool's scene under one root "AdminPanel" and returns the root: the header with the
// back control, the login button and the tabs "Коробки" and "Ребус дня"; the box list, the rebuses of an
// open box and the cards of an open rebus with the new rebus's answer field and the test-solve field; the
// add and send buttons; the daily rebus's form; the status line; the login window, the picture list and
// the leave question; and the back key's handler. The box side logs in and fetches the box list as the
// scene starts.
engine::GameObject* BuildAuthoringScene(const AuthoringToolConfig& config);

}  // namespace PictavoNewMode
