#pragma once

#include "engine/object.h"
#include "shell/back_key_handler.h"

namespace PictavoNewMode {

class AuthoringPanel;

// The authoring tool's back key, handed to its panel. The tool runs without the game's persistent
// "BackAI", so the handler watches the key itself while there is none.
class AuthoringBackKey : public rebus::BackKeyHandler {
 public:
  engine::Weak<AuthoringPanel> panel;

  void OnBackKey() override;

 protected:
  void Update() override;
};

}  // namespace PictavoNewMode
