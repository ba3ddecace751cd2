#include "engine/text_input.h"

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

void TextInput::Refresh() {
  if (label) label->text = text_;
  if (placeholder) placeholder->SetActive(text_.empty());
}

void TextInput::SetText(std::string text) {
  if (characterLimit > 0) {
    const auto b = Utf8Boundaries(text);
    if (b.size() - 1 > static_cast<size_t>(characterLimit))
      text.resize(b[static_cast<size_t>(characterLimit)]);
  }
  const bool changed = text != text_;
  text_ = std::move(text);
  Refresh();
  if (changed) detail::Guard("OnValueChanged", [this] { OnValueChanged.Invoke(text_); });
}

void TextInput::Append(std::string_view utf8) {
  if (!interactable || !isActiveAndEnabled()) return;
  SetText(text_ + std::string(utf8));
}

void TextInput::Backspace() {
  if (!interactable || !isActiveAndEnabled() || text_.empty()) return;
  SetText(Utf8DropLast(text_));
}

void TextInput::Submit() {
  if (!focused_) return;
  Blur();
  detail::Guard("OnKeyboardClosed", [this] { OnKeyboardClosed.Invoke(); });
}

void TextInput::Focus() {
  if (!interactable || !isActiveAndEnabled()) return;
  Input& input = Engine::Get().input();
  if (TextInput* other = input.focused(); other && other != this) other->Blur();
  focused_ = true;
  input.SetFocused(this);
}

void TextInput::Blur() {
  if (!focused_) return;
  focused_ = false;
  Input& input = Engine::Get().input();
  if (input.focused() == this) input.SetFocused(nullptr);
}

}  // namespace engine
