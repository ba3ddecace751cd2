/*
 * Builds the two parts a scene starts from: a root with its camera and optional flat background,
 * and a top bar hung under the caller's parent. The camera clears to the same colour the
 * background is painted with, so a scene without the background still shows it.
 */
#include "shell/ui/scene_frame.h"

#include "engine/camera.h"
#include "engine/game_object.h"

namespace rebus::ui {

SceneFrame MakeSceneFrame(const SceneFrameDef& def) {
  SceneFrame frame;
  frame.root = engine::GameObject::Create(def.root);
  engine::GameObject* camera = MakeGroup(frame.root, "Main Camera", {0, 0, -10});
  frame.camera = camera->AddComponent<engine::Camera>();
  frame.camera->background = ColorOf(def.sky);
  if (def.background) {
    frame.background = MakeFlat(frame.root, {.name = "Background", .at = {0, 0, 20}, .paint = def.sky});
  }
  return frame;
}

TopBar MakeTopBar(engine::GameObject* parent, const TopBarDef& def) {
  TopBar bar;
  bar.top = MakeGroup(parent, "Top", def.at);
  if (def.bar) {
    bar.bar = MakeFlat(bar.top,
                       {.name = "TopBG", .size = {7.2f, 1.3f}, .paint = Role::Cream, .layer = {Band::Bar}});
  }
  // The scene's own buttons join after the flat bar. An empty function is skipped, since calling
  // one would throw.
  if (def.addLeft) def.addLeft(bar.top);
  // Offset 2 sorts the counter at 10 + 2 = 12, over the flat bar at 10.
  bar.coins = MakeCoinCounter(
      bar.top, {.at = def.coinsAt, .layer = {Band::Bar, 2}, .showsBalance = def.coinsShowBalance});
  bar.settings = MakeIconButton(bar.top, {.name = "SettingsBTN",
                                          .icon = "☰",
                                          .at = def.settingsAt,
                                          .layer = {Band::Bar, 2},
                                          .onClick = def.onSettings});
  return bar;
}

}  // namespace rebus::ui
