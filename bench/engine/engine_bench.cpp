// One headless frame of a busy scene: 2,000 objects (sprites, colliders, per-frame components) and
// 500 running tweens. The frame should stay well under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/onscreen_keyboard.h"

namespace {

// The cheapest kind of per-frame component: one addition per Update, so its cost in the frame is
// mostly that of the engine calling it.
class Spinner : public engine::Component {
 protected:
  void Update() override { angle += engine::Time::deltaTime(); }
  float angle = 0;
};

struct Scene {
  engine::Engine eng;
  Scene() {
    using namespace engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    int made = 1;
    // The camera is object 1, and a full box adds ten (itself and nine cells). After 199 boxes the
    // count is 1991, so the last box gets only eight cells and the total is exactly 2000.
    for (int stage = 0; made < 2000; ++stage) {
      GameObject* box = GameObject::Create("Stages_" + std::to_string(stage));
      box->transform().SetLocalPosition({0, -2.f * stage, 0});
      box->AddComponent<SpriteRenderer>("box");
      box->AddComponent<BoxCollider>();
      ++made;
      for (int k = 0; k < 9 && made < 2000; ++k, ++made) {
        GameObject* cell = GameObject::Create("R_" + std::to_string(k + 1), box);
        // Column is k % 3 and row is k / 3, counted from the top left. For k = 5 that is column 2,
        // row 1, giving x = 1.05 and y = 0.
        cell->transform().SetLocalPosition({-1.05f + 1.05f * (k % 3), 1.05f - 1.05f * (k / 3), 1});
        cell->AddComponent<SpriteRenderer>("cell")->size = {1, 1};
        if (k % 3 == 0) cell->AddComponent<Spinner>();
        if (k == 4) cell->AddComponent<TextMesh>("9");
      }
    }
    int tweens = 0;
    for (const auto& root : eng.world().roots()) {
      for (const auto& child : root->children()) {
        // This break leaves the inner loop only. The count stays at 500, so later roots stop at
        // their first child.
        if (tweens == 500) break;
        // Endless yoyo loops keep the tweens running however many frames the benchmark decides to
        // time.
        DoLocalMoveX(child->transform(), 3, 1.f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        ++tweens;
      }
    }
    eng.Step(1.0 / 60);  // wake and start everything
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.eng.Step(1.0 / 60);
  // Read after the timed loop, so the report shows the load that was really there.
  state.counters["tweens"] = static_cast<double>(scene.eng.tweens().Count());
  state.counters["components"] = static_cast<double>(scene.eng.world().LiveComponentCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithRenderList(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.eng.Step(1.0 / 60);
    engine::RenderList list = scene.eng.BuildRenderList();
    // Keeps the list observable, so the compiler cannot drop the work of building it. The
    // difference from BM_HeadlessFrame is the cost of the render list.
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_HeadlessFrameWithRenderList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
