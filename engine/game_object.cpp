/*
 * Maintains the object tree and the cached active state of its nodes. Parents own their children,
 * which point back with a plain pointer. Changes of activity go through RefreshActive, which has
 * the World activate or deactivate components, and Destroy only queues work there.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  MarkDead();
  // Children first, then components: nothing below refers up once freed.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& world = Engine::Get().world();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    world.AddRoot(std::move(object));
  }
  // The cached flag starts false, so this turns it on if the parent is active; there are no
  // components to wake yet.
  raw->RefreshActive();
  return raw;
}

bool GameObject::WantsActive() const {
  // Reads the parent's cached flag, so a parent must be updated before its children.
  if (!activeSelf_ || suspended_ || destroying_) return false;
  return parent_ ? parent_->activeInHierarchy_ : true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void GameObject::RefreshActive() {
  const bool want = WantsActive();
  if (want == activeInHierarchy_) return;
  activeInHierarchy_ = want;
  World& world = Engine::Get().world();
  // Callbacks may add components or toggle this object again. Indexing with a fresh size survives
  // growth of the vector, and the flag test stops the pass once a nested call has reversed it.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == want; ++i) {
    if (want) {
      world.Activate(components_[i].get());
    } else {
      world.Deactivate(components_[i].get());
    }
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_ == want; ++i) children_[i]->RefreshActive();
}

void GameObject::MarkActiveTree(std::vector<GameObject*>& woken) {
  // Setting the flags of the whole tree first lets callbacks run later against a consistent state;
  // parents precede children in the list.
  if (activeInHierarchy_ || !WantsActive()) return;
  activeInHierarchy_ = true;
  woken.push_back(this);
  for (auto& child : children_) child->MarkActiveTree(woken);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry come before activation, so the component can already reach its object and
  // siblings when it wakes.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) Engine::Get().world().Activate(raw);
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void Destroy(GameObject* object) {
  if (object) Engine::Get().world().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (component) Engine::Get().world().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Persistence is kept on the root, so marking a child keeps its whole tree.
  GameObject* root = &object->transform().root().gameObject();
  Engine::Get().scenes().MarkPersistent(root);
}

}  // namespace engine
