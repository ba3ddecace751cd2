/*
 * Covers a scene change with a curtain whose alpha is tweened by two animator states.
 * LoadMainMenuFromloading starts a task that fires the trigger, waits and loads the scene, while
 * the animator runs the closing fade alongside it. Both sides use the same transitionTime, so the
 * wait matches the fade.
 */
#include "shell/loading_transition.h"

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {
constexpr float kOpeningTime = 0.3f;
constexpr int kCurtainOffset = 900;  // above everything a scene draws
constexpr float kCurtainSize = 40.f;
}  // namespace

void LoadingTransition::Awake() {
  if (!transition) transition = GetComponent<engine::Animator>();
}

// The flag is set by the task and not cleared afterwards, so one instance carries out a single
// scene change and ignores later calls.
void LoadingTransition::LoadMainMenuFromloading(int levelIndex) {
  if (running_) return;  // one scene change at a time
  StartTask(LoadLevel(levelIndex));
}

engine::Task LoadingTransition::LoadLevel(int levelIndex) {
  running_ = true;
  if (transition) transition->SetTrigger("Start");
  co_await engine::WaitSeconds(transitionTime);
  engine::SceneManager::LoadScene(levelIndex);
}

LoadingTransition* MakeLoadingTransition(engine::GameObject* parent, float transitionTime, bool openOnEnter) {
  auto* object = engine::GameObject::Create("LoadingTransition", parent);
  object->transform().SetLocalPosition({0, 0, -9.5f});
  const ui::Shape curtain = ui::MakeFlat(object, {.name = "Curtain",
                                                  .size = {kCurtainSize, kCurtainSize},
                                                  .paint = ui::ColorOf(ui::Role::Cream).WithAlpha(0.f),
                                                  .layer = {ui::Band::Front, kCurtainOffset}});
  engine::SpriteRenderer* sprite = curtain.sprite;
  auto* blocker =
      curtain.object->AddComponent<engine::BoxCollider>(engine::Vec3(kCurtainSize, kCurtainSize, 0.2f));
  // The collider starts off so that the transparent curtain doesn't take touches meant for the
  // scene.
  blocker->SetEnabled(false);
  auto* animator = object->AddComponent<engine::Animator>();
  // The curtain is built with alpha 0, so this state first makes it opaque and then fades it out.
  animator->AddState("Opening", kOpeningTime, [sprite, blocker](engine::Animator&) {
    sprite->color = sprite->color.WithAlpha(1.f);
    blocker->SetEnabled(false);
    engine::DoFade(*sprite, 0.f, kOpeningTime).SetEase(engine::Ease::Linear);
  });
  animator->AddState("Closing", transitionTime, [sprite, blocker, transitionTime](engine::Animator&) {
    // Touches are blocked before the fade begins. Killing the curtain's running tweens keeps an
    // unfinished opening fade from pulling the alpha back to 0 while this one raises it to 1.
    blocker->SetEnabled(true);
    engine::KillTweens(&sprite->gameObject());
    engine::DoFade(*sprite, 1.f, transitionTime).SetEase(engine::Ease::Linear);
  });
  animator->AddTransition("Start", "Closing");
  if (openOnEnter) animator->defaultState = "Opening";
  auto* loading = object->AddComponent<LoadingTransition>();
  loading->transition = animator;
  loading->transitionTime = transitionTime;
  return loading;
}

}  // namespace rebus
