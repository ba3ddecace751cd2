/*
 * Lets a caller switch off the object this component sits on.
 */
#include "shell/hide_for_animation.h"

#include "engine/game_object.h"

namespace rebus {

void HideForAnimation::Hide() {
  gameObject().SetActive(false);
}

}  // namespace rebus
