/*
 * Assembles the loading scene in code under one frame root: the labels, a busy bar, the transition
 * curtain and, last, the start-up component that receives the config. The bar animates itself
 * through LoadingBar, which needs nothing but the pivot object it scales.
 */
#include "shell/loading_scene.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "shell/init_loading.h"
#include "shell/loading_bar.h"
#include "shell/loading_transition.h"
#include "shell/shell_config.h"
#include "shell/shell_texts.h"
#include "shell/ui/scene_frame.h"
#include "shell/ui/sprites.h"

namespace rebus {

namespace {
constexpr engine::Vec2 kBarSize{4.4f, 0.36f};
constexpr float kBigTitle = 0.62f * 1.6f;
}  // namespace

void BuildLoadingScene(const ShellConfig& config) {
  using engine::GameObject;
  const ui::SceneFrame frame = ui::MakeSceneFrame({.root = "Loading"});
  ui::MakeLabel(frame, {.name = "Title", .text = texts::kGameTitle, .at = {0, 1.6f, 0}, .size = kBigTitle});
  ui::MakeLabel(frame, {.name = "Subtitle", .text = texts::kLoading, .at = {0, -1.6f, 0}});

  // The busy bar: a track and a fill growing from the track's left edge.
  const engine::Vec2 track{kBarSize.x + 0.16f, kBarSize.y + 0.16f};
  // The track exceeds the fill by 0.16 on both axes, which leaves a rim of 0.08 all round; half
  // its height as radius gives round ends.
  const ui::Shape bar = ui::MakePanel(frame, {.name = "LoadingBar",
                                              .at = {0, -2.4f, 0},
                                              .size = track,
                                              .paint = ui::Role::Rim,
                                              .radius = track.y / 2});
  // The pivot sits at x = -2.2, the fill's left edge, so scaling it in x keeps that edge still: at
  // a fill of 0.5 the bar spans -2.2 to 0.
  GameObject* fillPivot = ui::MakeGroup(bar, "Fill", {-kBarSize.x / 2, 0, -0.01f});
  auto* fill = fillPivot->AddComponent<engine::SpriteRenderer>(ui::SolidSprite());
  fill->size = kBarSize;
  fill->pivot = {0.f, 0.5f};
  fill->color = ui::ColorOf(ui::Role::Primary);
  fill->sortingOrder = ui::OrderOf({ui::Band::Scene, 1});
  bar.object->AddComponent<LoadingBar>()->loadingImage = fillPivot;

  MakeLoadingTransition(frame, config.transitionTime, /*openOnEnter=*/false);

  GameObject::Create("InitLoading", frame)->AddComponent<InitLoading>(config);
}

}  // namespace rebus
