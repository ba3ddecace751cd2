#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Fills a template's new root object (named after the template) with children and components.
using TemplateBuilder = std::function<void(GameObject& root)>;

// Named builders held by the engine.
class TemplateRegistry {
 public:
  void Register(std::string name, TemplateBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
  }
  const TemplateBuilder* Find(std::string_view name) const {
    auto it = builders_.find(std::string(name));
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TemplateBuilder> builders_;
};

// Templates ("prefabs") of the running engine.
class Templates {
 public:
  // Registers (or replaces) a builder.
  static void Register(std::string name, TemplateBuilder builder);
  // Whether a template of that name exists.
  static bool Has(std::string_view name);
  // Builds a template under `parent` (nullptr: a root of the scene) at local position 0, scale 1; its
  // components wake once the whole tree exists. nullptr (logged) for an unknown name.
  static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
};

// Shorthand for Templates::Instantiate.
GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
GameObject* Instantiate(std::string_view name, Transform& parent);

}  // namespace engine
