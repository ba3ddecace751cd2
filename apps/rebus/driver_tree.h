#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace rebus {

// The path of an object: slash-joined names from its root ("Canvas/Center/Button").
std::string ObjectPath(const engine::GameObject& object);
// The object at a path from a root of the loaded scene or a persistent root (inactive ones too); when
// several match, the first in tree order. nullptr when none.
engine::GameObject* ResolvePath(std::string_view path);
// Paths of every loaded object with that name, in tree order.
std::vector<std::string> FindPaths(std::string_view name);
// The component's class name without namespaces ("SpriteRenderer", "NewGameManager").
std::string ComponentTypeName(const engine::Component& component);
// Whether a tap can press the object: an enabled collider on an active object whose enabled button (or
// text input) takes touches.
bool IsClickable(const engine::GameObject& object);
// Whether a world point is on the visible screen (through the main camera).
bool OnScreen(engine::Vec2 world);
// The object and everything below it for the driver's tree command.
nlohmann::ordered_json ObjectTree(const engine::GameObject& object);
// Every root of the loaded scene and the persistent roots.
nlohmann::ordered_json SceneTree();

}  // namespace rebus
