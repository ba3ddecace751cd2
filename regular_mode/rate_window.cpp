#include "regular_mode/rate_window.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "shell/ui_style.h"

namespace rebus {

engine::GameObject* BuildRateWindow(engine::GameObject* parent, MapController* map) {
  auto* window = engine::GameObject::Create("RateWindow", parent);
  window->transform().SetLocalPosition({0, 0, -12});
  ui::MakePanel(window, "Panel", {6.f, 5.4f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 60);
  ui::MakeLabel(window, "Title", "Нравится игра?", ui::fonts::kHeading, ui::colors::kText, 61)
      ->transform()
      .SetLocalPosition({0, 1.95f, -0.05f});
  ui::MakeLabel(window, "Text", "Оцените нас в магазине —\nэто очень нам поможет!", ui::fonts::kBody,
                ui::colors::kText, 61)
      ->transform()
      .SetLocalPosition({0, 0.8f, -0.05f});
  auto* rate = ui::MakeButton(
      window, "RateBtn", "Оценить", ui::sizes::kButton, ui::colors::kPrimary,
      [map] { map->onRateUs(std::string("RateBtn")); }, 62);
  rate->transform().SetLocalPosition({0, -0.5f, -0.1f});
  auto* later = ui::MakeButton(
      window, "LaterBtn", "Позже", ui::sizes::kButton, ui::colors::kSecondary,
      [map] { map->onRateUs(std::string("LaterBtn")); }, 62);
  later->transform().SetLocalPosition({0, -1.65f, -0.1f});
  window->transform().SetLocalScale({0, 0, 1});
  window->SetActive(false);
  return window;
}

}  // namespace rebus
