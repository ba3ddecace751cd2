/*
 * Owns the services, drives them through each frame in a fixed order and flattens the object trees
 * into a sorted draw list. Step advances the shared TimeState first, so whatever runs later in the
 * frame sees the new time; destroys and scene loads wait until its end. Pausing and quitting reach
 * the components before the event handlers.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/find.h"
#include "engine/input.h"
#include "engine/internal/guard.h"
#include "engine/internal/scheduler.h"
#include "engine/internal/world.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
// Slack for rounding in the accumulator, so a fixed step that is due is not put off by a frame.
constexpr double kEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config)
    : time_(std::make_unique<TimeState>()),
      scheduler_(std::make_unique<Scheduler>(*time_)),
      tweens_(std::make_unique<TweenManager>()),
      templates_(std::make_unique<TemplateRegistry>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>()),
      assets_(std::make_unique<Assets>()),
      random_(std::make_unique<Random>(config.seed)) {
  assert(!g_engine && "one engine at a time");
  // Set before the world and scenes are built, so Get already works during their construction, but
  // world() and scenes() are usable only once assigned below.
  g_engine = this;
  SetScreenSize(config.screenWidth, config.screenHeight);
  world_ = std::make_unique<World>();
  scenes_ = std::make_unique<SceneRegistry>(*world_);
}

Engine::~Engine() {
  // Objects are torn down while the services and g_engine still exist, as their callbacks may
  // reach them. The scene registry was built on a reference to the world, so it goes first.
  input_->SetFocused(nullptr);
  world_->DestroyAll();
  scheduler_->Clear();
  tweens_->Clear();
  scenes_.reset();
  world_.reset();
  prefs_.reset();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine && "no engine");
  return *g_engine;
}

Engine* Engine::TryGet() {
  return g_engine;
}

void Engine::SetPrefs(std::unique_ptr<PlayerPrefs> prefs) {
  prefs_ = std::move(prefs);
}

void Engine::Step(double dt) {
  Step(dt, dt);
}

void Engine::Step(double dt, double realDt) {
  // A callback that calls Step is ignored, since a nested frame would advance the clock and run
  // updates in the middle of this one.
  if (inFrame_) return;  // no nested frames
  inFrame_ = true;
  dt = std::max(0.0, dt);
  realDt = std::max(0.0, realDt);
  ++time_->frameCount;
  time_->unscaledDeltaTime = realDt;
  time_->unscaledTime += realDt;
  // Only game time is scaled: dt = 0.02 at timeScale 0.5 gives a deltaTime of 0.01, while
  // unscaledDeltaTime stays realDt.
  time_->deltaTime = dt * time_->timeScale;
  time_->time += time_->deltaTime;

  input_->ProcessFrame();
  detail::Guard("frame hook", [this] { OnFrameBegin.Invoke(); });
  world_->RunUpdate();
  scheduler_->RunFrame();
  tweens_->Update(time_->deltaTime, time_->unscaledDeltaTime, time_->frameCount);
  time_->fixedAccumulator += time_->deltaTime;
  // Runs as many fixed steps as fit and carries the rest over: with a step of 0.02, an accumulated
  // 0.05 runs two and leaves 0.01. A fixedDeltaTime of 0 must skip the loop, which would otherwise
  // never end.
  while (time_->fixedDeltaTime > 0 && time_->fixedAccumulator + kEpsilon >= time_->fixedDeltaTime) {
    time_->fixedAccumulator -= time_->fixedDeltaTime;
    world_->RunFixedUpdate();
  }
  scheduler_->RunEndOfFrame();
  world_->FlushDestroys();
  scenes_->ApplyPendingLoad();
  // Flushes again so that destroys queued during the scene load do not wait for the next frame.
  world_->FlushDestroys();
  inFrame_ = false;
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->BroadcastPause(paused);
  detail::Guard("OnPause", [&] { OnPause.Invoke(paused); });
}

void Engine::Quit() {
  if (quitting_) return;
  // Set before the callbacks, so a handler that calls Quit again returns at once.
  quitting_ = true;
  world_->BroadcastQuit();
  detail::Guard("OnQuit", [this] { OnQuit.Invoke(); });
  if (prefs_) detail::Guard("saving preferences", [this] { prefs_->Save(); });
}

namespace {

// World values handed down the tree so each object costs one composition.
struct Frame {
  Affine matrix;
  Vec3 scale = Vec3::One();
  float rotation = 0;
};

// Walks depth first, an object before its children; an inactive object cuts off its whole subtree.
// The sequence is shared by the entire walk and counts only items that are emitted, so it records
// tree order.
void Collect(const GameObject& o, const Frame& parent, std::vector<DrawItem>& out, int& sequence) {
  if (!o.activeInHierarchy()) return;
  const Transform& t = o.transform();
  Frame here;
  here.matrix =
      parent.matrix.Then(Affine::FromTRS(t.localPosition(), t.localEulerAngles().z, t.localScale()));
  // Scale and rotation are accumulated beside the matrix, so they need not be extracted from it: a
  // local scale of 2 under a parent scale of 3 gives 6.
  here.scale = parent.scale.Scaled(t.localScale());
  here.rotation = parent.rotation + t.localEulerAngles().z;
  const Vec3 position{here.matrix.tx, here.matrix.ty, here.matrix.tz};
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
      if (s->sprite.empty()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Sprite;
      item.sprite = s;
      const Vec2 size = s->LocalSize();
      item.position = position;
      item.size = {size.x * here.scale.x, size.y * here.scale.y};
      item.pivot = s->pivot;
      item.rotation = here.rotation;
      item.color = s->color;
      item.sortingOrder = s->sortingOrder;
      item.sequence = sequence++;
      out.push_back(item);
    } else if (auto* tm = dynamic_cast<const TextMesh*>(c.get())) {
      if (tm->text.empty()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.text = tm;
      item.position = position;
      // A text passes on only its scale as size, unlike a sprite, whose size is its local size
      // times the scale.
      item.size = {here.scale.x, here.scale.y};
      item.rotation = here.rotation;
      item.color = tm->color;
      item.sortingOrder = tm->sortingOrder;
      item.sequence = sequence++;
      out.push_back(item);
    }
  }
  for (const auto& child : o.children()) Collect(*child, here, out, sequence);
}

}  // namespace

RenderList Engine::BuildRenderList() const {
  RenderList list;
  list.screenSize = screenSize_;
  // With no main camera the background, position and size keep the list's defaults.
  if (const Camera* cam = Camera::Main()) {
    list.background = cam->background;
    list.cameraPosition = cam->transform().position().xy();
    list.orthographicSize = cam->orthographicSize;
  }
  int sequence = 0;
  const Frame top;
  std::vector<DrawItem> items;
  // The previous count is a good guess at this frame's, which avoids regrowing the vector; a wrong
  // guess costs only memory or a reallocation.
  items.reserve(lastDrawCount_);
  for (const auto& root : world_->roots()) Collect(*root, top, items, sequence);
  lastDrawCount_ = items.size();
  // Sort small keys, then lay the items out in that order.
  struct Key {
    int order;
    float z;
    int index;
  };
  std::vector<Key> keys(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    keys[i] = {items[i].sortingOrder, items[i].position.z, static_cast<int>(i)};
  }
  // Lower sorting order comes first, then larger z, then tree order. The index makes ties
  // definite, because std::sort is not stable. For example, (order 0, z 5), (order 0, z 1), (order
  // 1, z 9) stay in that order.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  list.items.reserve(items.size());
  for (const Key& k : keys) list.items.push_back(items[static_cast<size_t>(k.index)]);
  return list;
}

}  // namespace engine
