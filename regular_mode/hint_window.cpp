#include "regular_mode/hint_window.h"

#include "engine/game_object.h"

namespace rebus {

void HintWindow::SetStatus(int button, bool free) {
  const ButtonLook& look = buttons[static_cast<size_t>(button)];
  if (look.price) look.price->SetActive(!free);
  if (look.coin) look.coin->SetActive(!free);
  if (look.freeText) look.freeText->SetActive(free);
}

}  // namespace rebus
