/*
 * Owns the root objects and takes components from waking through updates to destruction. Woken
 * components are appended to live_, which the update and broadcast loops walk by index; a
 * destroyed one leaves a null slot, and CompactLive closes the gaps after a batch of destroys.
 * Queued destruction is carried out by FlushDestroys, while DestroyNow acts at once. Roots added
 * inactive during a build stay suspended until the outermost EndBuild. Lifecycle callbacks run
 * through Guard, so an exception in one does not keep the others from running.
 */
#include "engine/internal/world.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/internal/guard.h"

namespace engine {

World::World() = default;

World::~World() {
  DestroyAll();
}

GameObject* World::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  if (buildDepth_ > 0 && !raw->activeInHierarchy_) {
    raw->suspended_ = true;
    built_.push_back(raw);
  }
  roots_.push_back(std::move(root));
  return raw;
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the object. A pointer that is not a
  // root gives nullptr.
  auto holder = std::move(*it);
  roots_.erase(it);
  return holder;
}

void World::Activate(Component* c) {
  if (c->destroyPending_) return;
  GameObject& o = *c->owner_;
  if (!o.activeInHierarchy_) return;
  if (!c->awoken_) {
    // Set before Awake runs, so an Activate that Awake itself triggers does not wake the component
    // twice.
    c->awoken_ = true;
    c->liveIndex_ = static_cast<std::int64_t>(live_.size());
    live_.push_back(c);
    detail::Guard("Awake", [c] { c->Awake(); });
    // Awake may have deactivated the object or queued the component for destruction, in which case
    // OnEnable must not follow. A later activation skips Awake and goes straight to OnEnable.
    if (!o.activeInHierarchy_ || c->destroyPending_) return;
  }
  if (c->enabled_ && !c->on_) {
    c->on_ = true;
    detail::Guard("OnEnable", [c] { c->OnEnable(); });
  }
}

void World::Deactivate(Component* c) {
  // Tasks are stopped even when the component is not on, and before OnDisable runs.
  if (c->taskCount_ > 0) Engine::Get().scheduler().StopAll(c);
  if (!c->on_) return;
  c->on_ = false;
  detail::Guard("OnDisable", [c] { c->OnDisable(); });
}

void World::RunUpdate() {
  // The count is fixed up front, so components woken by these callbacks wait for the next
  // RunUpdate. Indices are used because live_ may reallocate as they are added.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->on_ && !c->started_) {
      c->started_ = true;
      detail::Guard("Start", [c] { c->Start(); });
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // A component enabled by another's Update has not started yet, so it is skipped here and gets
    // Start before its first Update.
    if (c && c->on_ && c->started_) detail::Guard("Update", [c] { c->Update(); });
  }
}

void World::RunFixedUpdate() {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // Fixed steps that come before a component's first RunUpdate skip it, so FixedUpdate never
    // precedes Start.
    if (c && c->on_ && c->started_) detail::Guard("FixedUpdate", [c] { c->FixedUpdate(); });
  }
}

void World::BroadcastPause(bool paused) {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // There is no test of on_, so disabled components that have been woken are told too.
    if (c) detail::Guard("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
}

void World::BroadcastQuit() {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c) detail::Guard("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

void World::QueueDestroy(GameObject* o) {
  // Repeated requests leave a single queue entry.
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingObjects_.push_back(o);
}

void World::QueueDestroy(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingComponents_.push_back(c);
}

void World::FlushDestroys() {
  // Weak references: an object freed with its parent is skipped.
  int rounds = 0;
  // Each round takes the queues as they stand, and whatever OnDestroy queues goes to the next
  // round. The limit of 100 ends a chain that keeps queuing more; the remainder waits for the next
  // flush.
  while ((!pendingObjects_.empty() || !pendingComponents_.empty()) && rounds++ < 100) {
    auto comps = std::move(pendingComponents_);
    auto objects = std::move(pendingObjects_);
    pendingComponents_.clear();
    pendingObjects_.clear();
    for (auto& w : comps) {
      if (Component* c = w.Get()) RemoveComponentNow(c);
    }
    for (auto& w : objects) {
      if (GameObject* o = w.Get()) DestroyNow(o);
    }
  }
  CompactLive();
}

void World::RemoveComponentNow(Component* c) {
  c->destroyPending_ = true;
  Deactivate(c);
  if (c->awoken_) detail::Guard("OnDestroy", [c] { c->OnDestroy(); });
  // Checked again because OnDestroy may have started new tasks, which would outlive their owner.
  if (c->taskCount_ > 0) Engine::Get().scheduler().StopAll(c);
  if (c->liveIndex_ >= 0) {
    live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
    c->liveIndex_ = -1;
    liveDirty_ = true;
  }
  // Weak references are cut before the erase below frees the component.
  c->MarkDead();
  auto& v = c->owner_->components_;
  std::erase_if(v, [c](const auto& p) { return p.get() == c; });
}

// Calls OnDestroy on an object's components before those of its children. Nothing is marked dead
// in this pass, so callbacks can still reach the rest of the tree through weak references. Index
// loops tolerate components or children added by a callback.
void World::CallDestroy(GameObject* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    c->destroyPending_ = true;
    if (c->awoken_) detail::Guard("OnDestroy", [c] { c->OnDestroy(); });
    if (c->taskCount_ > 0) Engine::Get().scheduler().StopAll(c);
    if (c->liveIndex_ >= 0) {
      live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
      c->liveIndex_ = -1;
      liveDirty_ = true;
    }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) CallDestroy(o->children_[i].get());
}

void World::DestroyTree(GameObject* o) {
  o->MarkDead();
  for (auto& c : o->components_) c->MarkDead();
  for (auto& child : o->children_) DestroyTree(child.get());
}

void World::DestroyNow(GameObject* o) {
  // The callbacks below can destroy this same object through a nested call, so it is checked after
  // each step that runs them.
  Weak<GameObject> alive(o);
  o->destroying_ = true;
  o->destroyPending_ = true;
  o->RefreshActive();
  if (!alive) return;
  CallDestroy(o);
  if (!alive) return;
  DestroyTree(o);
  if (o->parent_) {
    auto& siblings = o->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& c) { return c.get() == o; });
    if (it != siblings.end()) {
      // Ownership moves to a local so the sibling list is already consistent when the object's
      // destructor runs.
      auto holder = std::move(*it);
      siblings.erase(it);
    }
  } else {
    auto holder = TakeRoot(o);
  }
  // built_ holds raw pointers, so an object destroyed during a build must leave it before EndBuild
  // walks the list.
  std::erase(built_, o);
}

void World::DestroySceneObjects() {
  // Collected first because DestroyNow edits roots_, and weakly because one root's OnDestroy may
  // destroy another.
  std::vector<Weak<GameObject>> doomed;
  for (const auto& r : roots_) {
    if (!r->persistent_) doomed.emplace_back(r.get());
  }
  for (auto& w : doomed) {
    if (GameObject* o = w.Get()) DestroyNow(o);
  }
  CompactLive();
}

void World::DestroyAll() {
  int rounds = 0;
  // Repeats because OnDestroy can create new roots. Each round destroys in reverse creation order.
  while (!roots_.empty() && rounds++ < 100) {
    std::vector<Weak<GameObject>> doomed;
    for (const auto& r : roots_) doomed.emplace_back(r.get());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
      if (GameObject* o = it->Get()) DestroyNow(o);
    }
  }
  roots_.clear();
  pendingObjects_.clear();
  pendingComponents_.clear();
  live_.clear();
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::Suspend(GameObject* o, bool suspended) {
  o->suspended_ = suspended;
  if (suspended) {
    // Avoids a second entry for an object that is already suspended, such as a root added during
    // the build.
    if (std::find(built_.begin(), built_.end(), o) == built_.end()) built_.push_back(o);
  } else {
    std::erase(built_, o);
  }
  o->RefreshActive();
}

void World::EndBuild() {
  // Inner builds only lower the depth; waking is left to the outermost one.
  if (--buildDepth_ > 0) return;
  auto built = std::move(built_);
  built_.clear();
  // First every built object turns active, then components wake in tree order: an Awake can find any
  // object of the same build.
  for (GameObject* o : built) o->suspended_ = false;
  std::vector<GameObject*> woken;
  for (GameObject* o : built) o->MarkActiveTree(woken);
  // Weak references, since one object's Awake may destroy another still waiting its turn.
  std::vector<Weak<GameObject>> order(woken.begin(), woken.end());
  for (auto& w : order) {
    GameObject* o = w.Get();
    if (!o) continue;
    // The active test is repeated per component, so an Awake that deactivates its object stops the
    // rest from waking.
    for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
      Activate(o->components_[i].get());
  }
}

size_t World::LiveComponentCount() const {
  size_t n = 0;
  for (const Component* c : live_) n += c != nullptr;
  return n;
}

void World::CompactLive() {
  if (!liveDirty_) return;
  liveDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    // The stored index must follow the move, or a later removal would null another component's
    // slot. With [A, null, B], B goes from index 2 to 1 and the size becomes 2.
    live_[r]->liveIndex_ = static_cast<std::int64_t>(w);
    live_[w++] = live_[r];
  }
  live_.resize(w);
}

}  // namespace engine
