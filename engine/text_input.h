#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class TextMesh;

// An answer field: a tap on its collider focuses it (the on-screen keyboard opens); typed text goes to it;
// Enter/Done closes the keyboard, raising OnKeyboardClosed. The label shows the text; the placeholder object
// is shown while the text is empty.
class TextInput : public Component {
 public:
  TextMesh* label = nullptr;
  GameObject* placeholder = nullptr;
  bool interactable = true;
  int characterLimit = 0;  // code points; 0: no limit

  // The text.
  const std::string& text() const { return text_; }
  // Replaces the text (label and placeholder follow; OnValueChanged when it changed).
  void SetText(std::string text);
  // Appends typed text (cut at the limit).
  void Append(std::string_view utf8);
  // Deletes the last character.
  void Backspace();
  // Enter/Done: raises OnKeyboardClosed and gives up the focus.
  void Submit();
  // Opens the keyboard for this field (when active, enabled and interactable).
  void Focus();
  // Closes the keyboard without OnKeyboardClosed.
  void Blur();
  bool isFocused() const { return focused_; }

  // Raised with the new text.
  Event<const std::string&> OnValueChanged;
  // Raised when the keyboard is closed with Enter/Done.
  Event<> OnKeyboardClosed;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
