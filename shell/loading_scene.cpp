#include "shell/loading_scene.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "shell/init_loading.h"
#include "shell/loading_bar.h"
#include "shell/loading_transition.h"
#include "shell/shell_config.h"
#include "shell/ui_style.h"

namespace rebus {

namespace {
constexpr engine::Vec2 kBarSize{4.4f, 0.36f};
}  // namespace

void BuildLoadingScene(const ShellConfig& config) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("Loading");
  GameObject* cameraObject = GameObject::Create("Main Camera", root);
  cameraObject->transform().SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->background = ui::colors::kSky;

  GameObject* background = ui::MakeFlat(root, "Background", {9.f, 14.f}, ui::colors::kSky);
  background->transform().SetLocalPosition({0, 0, 20});

  GameObject* title = ui::MakeLabel(root, "Title", "Ребусы", ui::fonts::kTitle * 1.6f, ui::colors::kText);
  title->transform().SetLocalPosition({0, 1.6f, 0});
  GameObject* subtitle = ui::MakeLabel(root, "Subtitle", "Загрузка…", ui::fonts::kBody, ui::colors::kText);
  subtitle->transform().SetLocalPosition({0, -1.6f, 0});

  // The busy bar: a track and a fill growing from the track's left edge.
  GameObject* bar = ui::MakePanel(root, "LoadingBar", {kBarSize.x + 0.16f, kBarSize.y + 0.16f},
                                  ui::colors::kPanelRim, (kBarSize.y + 0.16f) / 2);
  bar->transform().SetLocalPosition({0, -2.4f, 0});
  GameObject* fillPivot = GameObject::Create("Fill", bar);
  fillPivot->transform().SetLocalPosition({-kBarSize.x / 2, 0, -0.01f});
  auto* fill = fillPivot->AddComponent<engine::SpriteRenderer>(ui::SolidSprite());
  fill->size = kBarSize;
  fill->pivot = {0.f, 0.5f};
  fill->color = ui::colors::kPrimary;
  fill->sortingOrder = ui::kOrderPanel + 1;
  auto* loadingBar = bar->AddComponent<LoadingBar>();
  loadingBar->loadingImage = fillPivot;

  MakeLoadingTransition(root, config.transitionTime, /*openOnEnter=*/false);

  GameObject::Create("InitLoading", root)->AddComponent<InitLoading>(config);
}

}  // namespace rebus
