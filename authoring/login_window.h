#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class TextMesh;
}

namespace PictavoNewMode {

class AdminScript;
class PostMessage;

// The login window's text: which credentials are set and which side is logged in, kept up to date while
// the window shows. Its buttons call the AdminScript's logins.
class LoginWindow : public engine::Component {
 public:
  engine::Weak<AdminScript> adminScript;
  engine::Weak<PostMessage> postMessage;
  engine::Weak<engine::TextMesh> state;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace PictavoNewMode
