/*
 * Builds the window that asks for a rating from one dialog description; both buttons lead to
 * MapController::onRateUs, each passing its own name as the argument.
 */
#include "regular_mode/rate_window.h"

#include <string>

#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/regular_texts.h"
#include "shell/ui/dialog.h"

namespace rebus {

// map is captured as a raw pointer and used at the tap, so it must be non-null and outlive the
// window's buttons.
engine::GameObject* BuildRateWindow(engine::GameObject* parent, MapController* map) {
  namespace t = regular_texts;
  const ui::DialogParts window =
      ui::MakeDialog(parent, {.name = "RateWindow",
                              .position = engine::Vec3(0, 0, -12),
                              .size = {6.f, 5.4f},
                              .layer = {ui::Band::Window},
                              .panelOnRoot = false,
                              .title = t::kRateTitle,
                              .titleY = 1.95f,
                              .body = t::kRateText,
                              .bodyY = 0.8f,
                              .buttons = {{.name = "RateBtn",
                                           .label = t::kRate,
                                           .onClick = [map] { map->onRateUs(std::string("RateBtn")); }},
                                          {.name = "LaterBtn",
                                           .label = t::kLater,
                                           .paint = ui::Role::Secondary,
                                           .onClick = [map] { map->onRateUs(std::string("LaterBtn")); }}},
                              .firstButtonY = -0.5f,
                              .blocksTouches = false});
  // Flat in x and y, so nothing is visible until the window is scaled up; z stays at 1. Only the
  // root is returned, and the other dialog parts are reached through it.
  window.root->transform().SetLocalScale({0, 0, 1});
  return window;
}

}  // namespace rebus
