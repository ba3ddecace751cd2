/*
 * Builds the settings windows from code and wires them to the map controller in both directions.
 * Pointers to the backdrop, panels, sound sprite and tutorial button are stored in the
 * controller's fields, and the buttons call back into its methods. The lambdas hold the raw
 * controller pointer, so it must be valid during the build and whenever a button is pressed. The
 * windows and the backdrop are left inactive, while their parent stays active and is returned.
 */
#include "regular_mode/settings_panel.h"

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "regular_mode/map_controller.h"
#include "shell/ui_style.h"

namespace rebus {
namespace {

void Place(engine::GameObject* object, engine::Vec3 p) {
  object->transform().SetLocalPosition(p);
}

}  // namespace

engine::GameObject* BuildSettingsPanel(engine::GameObject* parent, MapController* map) {
  // Positions below are local and add up through the parents: "Setting" at -0.5 under this -13 has
  // a depth of -13.5 relative to the parent passed in.
  auto* center = engine::GameObject::Create("Center_1", parent);
  Place(center, {0, 0, -13});

  // Sorting order 70 puts the backdrop under the panel's 71. The controller receives the sprite
  // renderer, not the object.
  auto* back = ui::MakeBackdrop(center, "SettingsBack", ui::colors::kBackdrop, 70);
  back->SetActive(false);
  map->settingsBackground = back->GetComponent<engine::SpriteRenderer>();

  auto* panel =
      ui::MakePanel(center, "Setting", {6.f, 7.6f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 71);
  // The parked height is read from the controller once, here, so it must have its final value
  // before the build.
  Place(panel, {0, map->settingsParkedY, -0.5f});
  // Repeats the panel's width and height; resize both together.
  panel->AddComponent<engine::BoxCollider>(engine::Vec3(6.f, 7.6f, 0.2f));
  Place(ui::MakeLabel(panel, "Title", "Настройки", ui::fonts::kTitle, ui::colors::kText, 72),
        {0, 3.1f, -0.05f});
  auto* sound = ui::MakeButton(
      panel, "SoundBtn", "Звук", ui::sizes::kWideButton, ui::colors::kPrimary, [map] { map->onSound(); }, 73);
  Place(sound, {0, 1.8f, -0.1f});
  // The icon is a child of the button and moves with it. It sits left of centre at x -1.7, and the
  // caption is shifted right to 0.35 to make room.
  auto* icon = engine::GameObject::Create("SoundIcon", sound);
  auto* sprite = icon->AddComponent<engine::SpriteRenderer>("_0006_S_on");
  sprite->size = {0.75f, 0.75f};
  sprite->sortingOrder = 75;
  Place(icon, {-1.7f, 0.04f, -0.02f});
  Place(ui::MakeLabel(icon, "Glyph", "♪", 0.42f, ui::colors::kTextLight, 76), {0, 0, -0.01f});
  // Relies on the button's caption being a child named "Text", because Place dereferences what
  // Find returns.
  Place(sound->Find("Text"), {0.35f, 0.04f, -0.01f});
  map->SoundSprite = sprite;
  Place(ui::MakeButton(
            panel, "InfoBtn", "Об игре", ui::sizes::kWideButton, ui::colors::kSecondary,
            [map] { map->onInfo(); }, 73),
        {0, 0.6f, -0.1f});
  // The five buttons stand 1.2 apart, from 1.8 down to -3.0. This one starts hidden, which leaves
  // its row at -0.6 empty until it is activated.
  auto* tutor = ui::MakeButton(
      panel, "TutorBtn", "Обучение", ui::sizes::kWideButton, ui::colors::kSecondary,
      [map] { map->onTutorial(); }, 73);
  Place(tutor, {0, -0.6f, -0.1f});
  tutor->SetActive(false);
  map->tutorButton = tutor;
  Place(ui::MakeButton(
            panel, "ResetBtn", "Сбросить прогресс", ui::sizes::kWideButton, ui::colors::kDanger,
            [map] { map->onReset(); }, 73),
        {0, -1.8f, -0.1f});
  Place(ui::MakeButton(
            panel, "CloseBtn", "Закрыть", ui::sizes::kButton, ui::colors::kPrimary,
            [map] { map->offSetting(); }, 73),
        {0, -3.0f, -0.1f});
  panel->SetActive(false);
  map->settingPanel = panel;

  // Uses depth -1 against the panel's -0.5 and sorting orders from 76 up, so that it lies over the
  // settings panel and its buttons.
  auto* reset =
      ui::MakePanel(center, "ResetWin", {6.f, 4.6f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 76);
  Place(reset, {0, 0, -1.f});
  reset->AddComponent<engine::BoxCollider>(engine::Vec3(6.f, 4.6f, 0.2f));
  Place(ui::MakeLabel(reset, "Text", "Сбросить весь прогресс?\nМонеты останутся.", ui::fonts::kBody,
                      ui::colors::kText, 77),
        {0, 1.2f, -0.05f});
  // Resetting takes two presses: "ResetBtn" calls onReset, and onConfirmReset is reached from this
  // button.
  Place(ui::MakeButton(
            reset, "YesBtn", "Сбросить", ui::sizes::kButton, ui::colors::kDanger,
            [map] { map->onConfirmReset(); }, 78),
        {0, -0.2f, -0.1f});
  Place(ui::MakeButton(
            reset, "NoBtn", "Отмена", ui::sizes::kButton, ui::colors::kSecondary,
            [map] { map->onCancelReset(); }, 78),
        {0, -1.35f, -0.1f});
  reset->SetActive(false);
  map->resetWindow = reset;

  // Shares position, depth and sorting orders with "ResetWin", so nothing here layers one over the
  // other.
  auto* pensil =
      ui::MakePanel(center, "InfoPensil", {6.f, 4.f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 76);
  Place(pensil, {0, 0, -1.f});
  Place(ui::MakeLabel(pensil, "Text", "Карандаш подсказывает\nодну букву ответа.", ui::fonts::kBody,
                      ui::colors::kText, 77),
        {0, 0.7f, -0.05f});
  Place(ui::MakeButton(
            pensil, "OkBtn", "Понятно", ui::sizes::kButton, ui::colors::kPrimary,
            [map] { map->offInfoPensil(); }, 78),
        {0, -1.0f, -0.1f});
  pensil->SetActive(false);
  map->infoPensil = pensil;
  return center;
}

}  // namespace rebus
