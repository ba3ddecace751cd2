#pragma once

#include <string_view>

#include "engine/math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of a game object relative to its parent.
// World values compose parents' translation, z rotation and scale; x and y rotations are kept for
// drawing and tweens but do not move children (the game is flat).
class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // The object this transform belongs to.
  GameObject& gameObject() const { return *owner_; }

  // Position relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Position in the world.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  // Rotation relative to the parent, Euler degrees.
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  // Rotation in the world: the sum of the chain's Euler angles.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  // Scale relative to the parent.
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  // The product of the chain's scales.
  Vec3 lossyScale() const;

  // Maps a point of this transform's local space to the world, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // The parent's transform, or nullptr for a root.
  Transform* parent() const;
  // Moves the object under another parent (nullptr: a root of the active scene). With worldPositionStays
  // the world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // The topmost transform of the chain.
  Transform& root();
  // Children in order.
  int childCount() const;
  Transform* GetChild(int index) const;
  // Finds a descendant by a path of child names ("Center/ScrollableArea"); inactive ones too.
  Transform* Find(std::string_view path) const;
  // Whether this transform is `ancestor` or lies below it.
  bool IsChildOf(const Transform& ancestor) const;
  // Order among the siblings.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_ = Vec3::One();
};

// A flat affine map: 2x2 for x/y (rotation about z and scale), plus z scale and offsets.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0, tz = 0, sz = 1;

  // The local map of a transform's values.
  static Affine FromTRS(Vec3 position, float rotationZDegrees, Vec3 scale);
  // this ∘ other: applies other first.
  Affine Then(const Affine& inner) const;
  Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
  // The inverse map (identity when singular).
  Affine Inverse() const;
};

// The world map of a transform (parents composed).
Affine WorldMatrix(const Transform& t);

}  // namespace engine
