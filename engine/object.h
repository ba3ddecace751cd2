#pragma once

#include <memory>

namespace engine {

// The liveness flag shared by an engine object and its weak references.
struct Liveness {
  bool alive = true;
};

// Base of game objects and components: carries the liveness flag that Weak<T> reads.
class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }
  // False once the object has been destroyed (at the end of the frame Destroy was called in).
  bool IsAlive() const { return life_->alive; }
  // The shared flag, for weak references.
  const std::shared_ptr<Liveness>& life() const { return life_; }

 public:
  // Marks the object destroyed (engine use: done before it is freed).
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

// A reference to an engine object that reads as null once the object is destroyed.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}  // NOLINT: implicit on purpose
  // The object, or nullptr when unset or destroyed.
  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Forgets the object.
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace engine
