/*
 * Queues touches, typed text and key presses as they arrive and replays them in that order in
 * ProcessFrame, so game code reacts to them at one point of the frame. A touch down picks the
 * pressed collider and a scroll target. A move past the threshold turns the gesture into a drag
 * and drops the pressed collider, and the release then either ends the drag or clicks. Targets are
 * held weakly because callbacks can destroy objects between events.
 */
#include "engine/input.h"

#include <algorithm>
#include <cctype>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/internal/guard.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace engine {
namespace {

// Applied both when a key is queued and when it is queried, so a press of "Esc" is found by
// GetKeyDown("back").
std::string NormalizeKey(std::string name) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "return" || name == "done") return "enter";
  if (name == "escape" || name == "esc") return "back";
  return name;
}

// A sprite takes precedence over a text on the same object; an object with neither counts as 0.
int SortingOrderOf(const GameObject& o) {
  if (auto* s = o.GetComponent<SpriteRenderer>()) return s->sortingOrder;
  if (auto* t = o.GetComponent<TextMesh>()) return t->sortingOrder;
  return 0;
}

}  // namespace

void Input::TouchDown(Vec2 world) {
  queue_.push_back({Kind::Down, world, false, {}});
}
void Input::TouchMove(Vec2 world) {
  queue_.push_back({Kind::Move, world, false, {}});
}
void Input::TouchUp(Vec2 world) {
  queue_.push_back({Kind::Up, world, false, {}});
}
void Input::TouchDownScreen(Vec2 pixel) {
  // The raw pixel is kept and converted in ProcessFrame, so the camera in use when the event is
  // handled decides the world point.
  queue_.push_back({Kind::Down, pixel, true, {}});
}
void Input::TouchMoveScreen(Vec2 pixel) {
  queue_.push_back({Kind::Move, pixel, true, {}});
}
void Input::TouchUpScreen(Vec2 pixel) {
  queue_.push_back({Kind::Up, pixel, true, {}});
}
void Input::TypeText(std::string utf8) {
  queue_.push_back({Kind::Text, {}, false, std::move(utf8)});
}
void Input::PressKey(std::string name) {
  queue_.push_back({Kind::Key, {}, false, NormalizeKey(std::move(name))});
}

bool Input::GetKeyDown(std::string_view name) const {
  const std::string key = NormalizeKey(std::string(name));
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::SetFocused(TextInput* input) {
  focused_ = Weak<TextInput>(input);
}

GameObject* Input::lastHit() const {
  return lastHit_.Get();
}
GameObject* Input::lastClicked() const {
  return lastClicked_.Get();
}

BoxCollider* Input::HitTest(Vec2 world) const {
  BoxCollider* best = nullptr;
  float bestZ = 0;
  int bestOrder = 0;
  for (BoxCollider* c : FindObjectsOfType<BoxCollider>()) {
    if (!c->isActiveAndEnabled() || !c->Contains(world)) continue;
    // Depths within 1e-4 count as level and leave the choice to the sorting order. With a best at
    // z 2.0 and order 3, a later collider at z 2.00005 wins with order 3 or more, while one at z
    // 1.9 wins whatever its order.
    const float z = c->WorldCenter().z;
    const int order = SortingOrderOf(c->gameObject());
    // Later colliders in tree order win ties, so compare with <= on equal keys.
    if (!best || z < bestZ - 1e-4f || (std::abs(z - bestZ) <= 1e-4f && order >= bestOrder)) {
      best = c;
      bestZ = z;
      bestOrder = order;
    }
  }
  return best;
}

ScrollRect* Input::ScrollAt(Vec2 p, BoxCollider* hit) const {
  if (hit) {
    for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
      if (auto* s = o->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
    }
  }
  ScrollRect* best = nullptr;
  for (ScrollRect* s : FindObjectsOfType<ScrollRect>()) {
    if (!s->isActiveAndEnabled() || !s->ViewportContains(p)) continue;
    // The comparison is strict, so of two viewports at equal z the first one found stays.
    if (!best || s->transform().position().z < best->transform().position().z) best = s;
  }
  return best;
}

void Input::HandleDown(Vec2 p) {
  held_ = true;
  dragging_ = false;
  position_ = p;
  start_ = p;
  // Cleared before the touchEnabled_ test, so a blocked touch cannot act on targets left over from
  // the previous gesture.
  pressed_.Reset();
  scroll_.Reset();
  lastHit_.Reset();
  if (!touchEnabled_) return;
  BoxCollider* hit = HitTest(p);
  pressed_ = Weak<BoxCollider>(hit);
  lastHit_ = Weak<GameObject>(hit ? &hit->gameObject() : nullptr);
  scroll_ = Weak<ScrollRect>(ScrollAt(p, hit));
}

void Input::HandleMove(Vec2 p) {
  position_ = p;
  if (!held_ || !touchEnabled_) return;
  ScrollRect* s = scroll_.Get();
  // Without a usable scroll target, movement alone does not cancel the press; the hit test on
  // release decides.
  if (!s || !s->isActiveAndEnabled()) {
    if (dragging_ && s) s->EndDrag();
    dragging_ = false;
    return;
  }
  if (!dragging_ && (p - start_).Length() >= dragThreshold) {
    dragging_ = true;
    pressed_.Reset();  // a drag is not a tap
    // The drag begins at the touch-down point, not at p: a touch from (0, 0) to (0.25, 0) with
    // threshold 0.1 calls BeginDrag at (0, 0) and then DragTo at (0.25, 0).
    detail::Guard("BeginDrag", [&] { s->BeginDrag(start_); });
  }
  if (dragging_) detail::Guard("Drag", [&] { s->DragTo(p); });
}

void Input::HandleUp(Vec2 p) {
  // The release point counts as a last move, so a down and a distant up with no move between them
  // still drag. This must run while held_ is true, or HandleMove would ignore it.
  HandleMove(p);
  held_ = false;
  if (dragging_) {
    dragging_ = false;
    if (ScrollRect* s = scroll_.Get()) detail::Guard("EndDrag", [&] { s->EndDrag(); });
    return;
  }
  BoxCollider* pressed = pressed_.Get();
  pressed_.Reset();
  if (!pressed || !touchEnabled_ || HitTest(p) != pressed) return;
  GameObject& o = pressed->gameObject();
  lastClicked_ = Weak<GameObject>(&o);
  // A click handler may destroy the object, so this is tested before each button and again before
  // focusing.
  Weak<GameObject> alive(&o);
  for (Button* b : o.GetComponents<Button>()) {
    if (!alive) return;
    b->Click();
  }
  if (!alive) return;
  if (auto* t = o.GetComponent<TextInput>()) t->Focus();
}

void Input::HandleKey(const std::string& key) {
  // Recorded before the handlers run, so an OnBackPressed listener already sees GetKeyDown("back")
  // as true.
  keysDown_.push_back(key);
  TextInput* f = focused();
  if (key == "back") {
    detail::Guard("OnBackPressed", [&] { OnBackPressed.Invoke(); });
  } else if (key == "enter") {
    if (f) f->Submit();
  } else if (key == "backspace") {
    if (f) f->Backspace();
  }
}

void Input::ProcessFrame() {
  keysDown_.clear();
  // Taking the queue first means events queued by a handler wait for the next frame and cannot
  // invalidate this loop.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Pending& e : events) {
    Vec2 p = e.point;
    if (e.screen) p = ScreenToWorld(Camera::Main(), p);
    switch (e.kind) {
      case Kind::Down:
        HandleDown(p);
        break;
      case Kind::Move:
        HandleMove(p);
        break;
      case Kind::Up:
        HandleUp(p);
        break;
      case Kind::Text:
        if (TextInput* f = focused()) f->Append(e.text);
        break;
      case Kind::Key:
        HandleKey(e.text);
        break;
    }
  }
}

// Focus, lastHit_, lastClicked_ and touchEnabled_ are kept. A touch still down at this point ends
// without a click, since its pressed collider is gone.
void Input::Reset() {
  queue_.clear();
  keysDown_.clear();
  held_ = false;
  dragging_ = false;
  pressed_.Reset();
  scroll_.Reset();
}

}  // namespace engine
