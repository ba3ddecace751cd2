/*
 * Stores each new status text before raising the change event, and drops the message when there is
 * no status component.
 */
#include "authoring/authoring_status.h"

namespace PictavoNewMode {

void AuthoringStatus::Show(std::string message) {
  text = std::move(message);
  OnChanged.Invoke(text);
}

void ShowStatus(const engine::Weak<AuthoringStatus>& status, std::string message) {
  if (AuthoringStatus* line = status.Get()) line->Show(std::move(message));
}

}  // namespace PictavoNewMode
