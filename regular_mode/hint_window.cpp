/*
 * Switches each hint button between its price look and its free look and fills in the number of
 * free uses, skipping parts that are null.
 */
#include "regular_mode/hint_window.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "regular_mode/regular_texts.h"

namespace rebus {

void HintWindow::SetFreeUses(int button, int uses) {
  if (button < 0 || button > 2) return;
  engine::GameObject* text = buttons[static_cast<size_t>(button)].freeText;
  auto* mesh = text ? text->GetComponent<engine::TextMesh>() : nullptr;
  if (mesh) mesh->text = fmt::format(fmt::runtime(regular_texts::kFreeUses), uses);
}

void HintWindow::SetStatus(int button, bool free) {
  // The index must be 0 to 2; the three public setters pass constants in that range.
  const ButtonLook& look = buttons[static_cast<size_t>(button)];
  if (look.price) look.price->SetActive(!free);
  if (look.coin) look.coin->SetActive(!free);
  if (look.freeText) look.freeText->SetActive(free);
}

}  // namespace rebus
