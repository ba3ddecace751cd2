/*
 * Stores each object's local position, angles and scale, and works out world values on request by
 * walking up the parents, so nothing cached needs refreshing after a change. Points go through
 * WorldMatrix, which rotates about z only, while eulerAngles adds up angles and lossyScale
 * multiplies scales. The tree itself is held by the game objects: a parent's children_ or the
 * world's root list owns each one, and SetParent transfers that ownership.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/log.h"

namespace engine {

Affine Affine::FromTRS(Vec3 p, float rotationZ, Vec3 s) {
  Affine m;
  if (rotationZ == 0.f) {
    m.a = s.x;
    m.d = s.y;
  } else {
    const float r = rotationZ * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // Scale applies before rotation: at 90 degrees with scale (2, 1), the local point (1, 0) lands
    // on (0, 2) from the position.
    m.a = cs * s.x;
    m.b = -sn * s.y;
    m.c = sn * s.x;
    m.d = cs * s.y;
  }
  m.tx = p.x;
  m.ty = p.y;
  m.tz = p.z;
  m.sz = s.z;
  return m;
}

// The result applies `in` first and this matrix second, hence parent.Then(local). A parent at x 5
// with scale 2 puts a child's x 3 at 2 * 3 + 5 = 11.
Affine Affine::Then(const Affine& in) const {
  Affine m;
  m.a = a * in.a + b * in.c;
  m.b = a * in.b + b * in.d;
  m.c = c * in.a + d * in.c;
  m.d = c * in.b + d * in.d;
  m.tx = a * in.tx + b * in.ty + tx;
  m.ty = c * in.tx + d * in.ty + ty;
  m.tz = sz * in.tz + tz;
  m.sz = sz * in.sz;
  return m;
}

Affine Affine::Inverse() const {
  Affine m;
  const float det = a * d - b * c;
  // A matrix flattened by a zero scale has no inverse; a default Affine is returned instead of
  // dividing by zero.
  if (std::fabs(det) < 1e-12f) return m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // Undoes the translation through the inverted coefficients, so those must be set first.
  m.tx = -(m.a * tx + m.b * ty);
  m.ty = -(m.c * tx + m.d * ty);
  m.sz = sz != 0.f ? 1.f / sz : 1.f;
  m.tz = -tz * m.sz;
  return m;
}

Affine WorldMatrix(const Transform& t) {
  const Affine local = Affine::FromTRS(t.localPosition(), t.localEulerAngles().z, t.localScale());
  const Transform* p = t.parent();
  return p ? WorldMatrix(*p).Then(local) : local;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? WorldMatrix(*p).Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? WorldMatrix(*p).Inverse().Apply(world) : world;
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* p = parent(); p; p = p->parent()) e = e + p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 e) {
  const Transform* p = parent();
  localEuler_ = p ? e - p->eulerAngles() : e;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1), a child turned by
  // 90 degrees still reports 2 on x.
  for (const Transform* p = parent(); p; p = p->parent()) s = s.Scaled(p->localScale_);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return WorldMatrix(*this).Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return WorldMatrix(*this).Inverse().Apply(world);
}

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

int Transform::childCount() const {
  return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// Descends one child per path segment and skips empty segments, so "a//b/" finds the same object
// as "a/b". The first child with a matching name is taken without trying later namesakes. A path
// without any name, such as "" or "/", gives nullptr.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = owner_;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view segment = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (segment.empty()) {
      if (slash == path.size()) break;
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == segment) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  if (at == owner_) return nullptr;
  return const_cast<Transform*>(&at->transform_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParentTransform, bool worldPositionStays) {
  GameObject* self = owner_;
  GameObject* newParent = newParentTransform ? &newParentTransform->gameObject() : nullptr;
  if (newParent == self->parent_) return;
  // IsChildOf also holds for the transform itself, so this refuses both itself and its
  // descendants, which would close a loop in the tree.
  if (newParentTransform && newParentTransform->IsChildOf(*this)) {
    platform::Logf("cannot move {} below itself", self->name_);
    return;
  }
  // Taken before the move, because world values are computed through the current parent.
  const Vec3 wp = position();
  const Vec3 we = eulerAngles();
  const Vec3 ws = lossyScale();
  World& world = Engine::Get().world();
  std::unique_ptr<GameObject> holder;
  if (self->parent_) {
    auto& siblings = self->parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [self](const auto& c) { return c.get() == self; });
    // Ownership moves out before the erase; erasing a filled slot would destroy the object.
    holder = std::move(*it);
    siblings.erase(it);
  } else {
    holder = world.TakeRoot(self);
  }
  self->parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(holder));
  } else {
    world.AddRoot(std::move(holder));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetEulerAngles(we);
    const Vec3 ps = newParentTransform ? newParentTransform->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. Where
    // the parent's scale is 0, the world value is kept as the local one.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  self->RefreshActive();
}

int Transform::GetSiblingIndex() const {
  const GameObject* self = owner_;
  if (self->parent_) {
    const auto& v = self->parent_->children_;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i].get() == self) return static_cast<int>(i);
    }
    return -1;
  }
  const auto& roots = Engine::Get().world().roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].get() == self) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = owner_;
  if (!self->parent_) return;  // root order is creation order
  auto& v = self->parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [self](const auto& c) { return c.get() == self; });
  auto holder = std::move(*it);
  v.erase(it);
  // The index counts positions with this object already taken out: moving a to 2 in a, b, c gives
  // b, c, a.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, std::move(holder));
}

void Transform::SetAsLastSibling() {
  // The full child count is one too many once this object is removed, and the clamp brings it back
  // to the end.
  if (owner_->parent_) SetSiblingIndex(static_cast<int>(owner_->parent_->children_.size()));
}

}  // namespace engine
