#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace PictavoNewMode {

// The one line of text the authoring screen shows about the last thing that happened (a refusal, a
// login, an upload's result). Components hold a reference to it that the scene sets.
class AuthoringStatus : public engine::Component {
 public:
  // The text shown.
  std::string text;
  // Raised with every new text.
  engine::Event<const std::string&> OnChanged;

  // Shows a text.
  void Show(std::string message);
};

// Shows a text on the status line when there is one (the line may be absent in a scene without it).
void ShowStatus(const engine::Weak<AuthoringStatus>& status, std::string message);

}  // namespace PictavoNewMode
