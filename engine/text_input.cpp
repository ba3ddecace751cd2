/*
 * Holds the text, focus and selection of an input field and mirrors them to its label and
 * placeholder. Edits from Append and Backspace go through SetText, which applies the limit, drops
 * the selection, refreshes the visuals and raises OnValueChanged. Focus and Blur keep focused_ in
 * step with the field recorded by Input, so that one field at a time has the focus.
 */
#include "engine/text_input.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/internal/guard.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"

namespace engine {

void TextInput::Awake() {
  Refresh();
}

void TextInput::OnDisable() {
  Blur();
}

void TextInput::Update() {
  if (!label) return;
  const double shown = Engine::Get().time().unscaledTime - caretSince_;
  // The remainder runs over a one-second cycle: 0.3 s after the last edit the caret is on, at 0.7
  // s off, at 1.2 s on again.
  const bool on = focused_ && !selected_ && std::fmod(shown, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  label->caret = on;
}

void TextInput::Refresh() {
  if (label) {
    label->text = text_;
    label->selected = selected_;
  }
  if (placeholder) placeholder->SetActive(text_.empty());
  caretSince_ = Engine::Get().time().unscaledTime;
}

void TextInput::Deselect() {
  if (!selected_) return;
  selected_ = false;
  if (label) label->selected = false;
}

void TextInput::SelectAll() {
  if (text_.empty()) return;
  selected_ = true;
  if (label) label->selected = true;
  if (label) label->caret = false;
}

void TextInput::SetText(std::string text) {
  if (characterLimit > 0) {
    const auto b = Utf8Boundaries(text);
    // The boundaries include the end of the text, so there is one more than there are characters.
    // Cutting at b[limit], a byte offset, never splits a multi-byte character.
    if (b.size() - 1 > static_cast<size_t>(characterLimit))
      text.resize(b[static_cast<size_t>(characterLimit)]);
  }
  // Compared after the cut, so typing into a full field raises no event.
  const bool changed = text != text_;
  text_ = std::move(text);
  selected_ = false;
  Refresh();
  if (changed) detail::Guard("OnValueChanged", [this] { OnValueChanged.Invoke(text_); });
}

void TextInput::Append(std::string_view utf8) {
  if (!interactable || !isActiveAndEnabled()) return;
  const std::string taken = filter ? filter(utf8) : std::string(utf8);
  if (taken.empty()) return;  // nothing the field takes: a selection stays as it is
  SetText(selected_ ? taken : text_ + taken);
}

void TextInput::Backspace() {
  if (!interactable || !isActiveAndEnabled() || text_.empty()) return;
  SetText(selected_ ? std::string() : Utf8DropLast(text_));
}

void TextInput::Submit() {
  if (!focused_) return;
  // Blurred first, so listeners find the field without focus and may focus it again.
  Blur();
  detail::Guard("OnKeyboardClosed", [this] { OnKeyboardClosed.Invoke(); });
}

void TextInput::Focus() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A tap on the field that already has the focus keeps the text and puts the cursor after it.
  if (focused_) Deselect();
  Input& input = Engine::Get().input();
  if (TextInput* other = input.focused(); other && other != this) other->Blur();
  focused_ = true;
  caretSince_ = Engine::Get().time().unscaledTime;
  input.SetFocused(this);
}

void TextInput::Blur() {
  if (!focused_) return;
  focused_ = false;
  if (label) label->caret = false;
  Input& input = Engine::Get().input();
  // Clears the shared focus only while it is still this field's, leaving another field's focus
  // alone.
  if (input.focused() == this) input.SetFocused(nullptr);
}

}  // namespace engine
