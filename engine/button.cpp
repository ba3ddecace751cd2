/*
 * Raises onClick and returns true only while enabled and interactable.
 */
#include "engine/button.h"

#include "engine/internal/guard.h"

namespace engine {

bool Button::Click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  detail::Guard("onClick", [this] { onClick.Invoke(); });
  return true;
}

}  // namespace engine
