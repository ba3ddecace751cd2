#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class TextMesh;

// An answer field: a tap on its collider focuses it (the on-screen keyboard opens); typed text goes to it;
// Enter/Done closes the keyboard, raising OnKeyboardClosed. The label shows the text, with a blinking
// cursor after it while the field has the focus; the placeholder object is shown while the text is empty.
// The whole text can be selected for replacing: the next letter typed replaces it, a backspace clears it,
// and a tap on the focused field keeps it and puts the cursor after it.
class TextInput : public Component {
 public:
  TextMesh* label = nullptr;
  GameObject* placeholder = nullptr;
  bool interactable = true;
  int characterLimit = 0;  // code points; 0: no limit
  // What typed text the field takes (the text with the refused characters left out); unset: everything.
  std::function<std::string(std::string_view)> filter;
  static constexpr double kCaretBlinkSeconds = 0.5;  // on, then off, for this long each

  // The text.
  const std::string& text() const { return text_; }
  // Replaces the text (label and placeholder follow; OnValueChanged when it changed).
  void SetText(std::string text);
  // Appends typed text (cut at the limit).
  void Append(std::string_view utf8);
  // Deletes the last character (the whole text while it is selected).
  void Backspace();
  // Selects the whole text for replacing (nothing when empty).
  void SelectAll();
  // The text is selected for replacing.
  bool isSelected() const { return selected_; }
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
  void Update() override;

 private:
  void Refresh();
  void Deselect();
  std::string text_;
  bool focused_ = false;
  bool selected_ = false;
  double caretSince_ = 0;  // the cursor's blink restarts (shown) at every edit and focus
};

}  // namespace engine
