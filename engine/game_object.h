#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class World;

// A node of the scene tree: a name, a transform, ordered children and components.
class GameObject : public Object {
 public:
  // Makes an object under `parent` (nullptr: a root of the active scene). It is active at once; inside a
  // scene builder or template builder its components wake only once the whole tree is built.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Same, under a transform.
  static GameObject* Create(std::string name, Transform& parent) {
    return Create(std::move(name), &parent.gameObject());
  }
  ~GameObject() override;

  // The object's name.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The object's transform.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The parent object, or nullptr for a root.
  GameObject* parent() const { return parent_; }
  // Children in order.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Sets the object's own active flag; components below get OnEnable/OnDisable as the hierarchy changes.
  void SetActive(bool active);
  // The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active (and not being built or destroyed).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Marked to live across scene loads (set on its root).
  bool persistent() const;
  // Destroy was called and the end of the frame has not come yet.
  bool destroyPending() const { return destroyPending_; }

  // Adds a component; it wakes at once when the object is active in the hierarchy.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component of type T (not pending destruction), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // Every component of type T on this object.
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // The first T on this object or below, depth first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // Every T on this object and below, depth first.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(includeInactive, out);
    return out;
  }
  // The first T on this object or an ancestor.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // All components in order.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Finds a descendant by path, inactive ones too (see Transform::Find).
  GameObject* Find(std::string_view path) const;

 private:
  friend class World;
  friend class SceneRegistry;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name);

  template <typename T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(includeInactive, out);
  }
  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy below this object, running enable/disable callbacks on changes.
  void RefreshActive();
  // Sets activeInHierarchy on this object and below where it becomes active, without callbacks; lists them.
  void MarkActiveTree(std::vector<GameObject*>& woken);
  bool WantsActive() const;

  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool suspended_ = false;  // being built: components wait until the tree is complete
  bool destroying_ = false;
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool awakeRun_ = false;
  std::uint64_t sceneId_ = 0;
};

// Destroys an object (and everything below it) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps an object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
