/*
 * Creates object trees from named builders kept in the running engine's registry. Instantiate
 * looks the name up, creates a root under the parent, and runs the builder on it between
 * BeginBuild and EndBuild, which must stay paired because builds can nest.
 */
#include "engine/templates.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/internal/guard.h"
#include "platform/log.h"

namespace engine {

void Templates::Register(std::string name, TemplateBuilder builder) {
  Engine::Get().templates().Register(std::move(name), std::move(builder));
}

bool Templates::Has(std::string_view name) {
  return Engine::Get().templates().Find(name) != nullptr;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
  Engine& engine = Engine::Get();
  const TemplateBuilder* found = engine.templates().Find(name);
  if (!found) {
    platform::Logf("template {} is not registered", name);
    return nullptr;
  }
  // A copy, because registering the same name again would replace the stored function while it is
  // running.
  TemplateBuilder builder = *found;  // the builder may register templates
  World& world = engine.world();
  world.BeginBuild();
  GameObject* root = GameObject::Create(std::string(name), parent);
  Weak<GameObject> alive(root);
  // Suspended while it is built: components wake together once the tree (or the enclosing build) is complete.
  world.Suspend(root, true);
  detail::Guard("template build", [&] { builder(*root); });
  world.EndBuild();
  // Goes through the weak handle because the root may have been destroyed during the build.
  return alive.Get();
}

GameObject* Instantiate(std::string_view name, GameObject* parent) {
  return Templates::Instantiate(name, parent);
}

GameObject* Instantiate(std::string_view name, Transform& parent) {
  return Templates::Instantiate(name, &parent.gameObject());
}

}  // namespace engine
