/*
 * Describes live game objects as JSON and finds them by path or name. Tree walks an object and its
 * children depth first, and a child's path is its parent's path plus its own name, the same form
 * that ObjectPath builds from the bottom up and ResolvePath takes apart. IsClickable and OnScreen
 * supply the flags that tell the reader what a tap could reach. Nothing is kept between calls, so
 * each result shows the scene at that moment.
 */
#include "apps/rebus/driver_tree.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace rebus {

namespace {

using Json = nlohmann::ordered_json;

// Four decimals: enough for any test, and free of float noise (0.3f reads 0.3).
double Round(float value) {
  // 0.3f widens to about 0.300000012; times 10000 that is 3000.00012, which rounds to 3000 and
  // divides back to the double 0.3. Dividing as a float would bring the noise back.
  return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

Json Vec(engine::Vec3 v) {
  return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

Json Rgba(engine::Color c) {
  return Json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)});
}

// Goes on below a match, so an object and its descendant of the same name are both listed, parent
// first.
void Collect(const engine::GameObject& object, std::string_view name, std::vector<std::string>& out) {
  if (object.name() == name) out.push_back(ObjectPath(object));
  for (const auto& child : object.children()) Collect(*child, name, out);
}

// The caller hands in the path, so no level has to climb the parents again. Keys come out in the
// order they are set here, because ordered_json keeps insertion order.
Json Tree(const engine::GameObject& object, const std::string& path) {
  const engine::Transform& t = object.transform();
  Json j;
  j["name"] = object.name();
  j["path"] = path;
  j["active"] = object.activeSelf();
  j["activeInHierarchy"] = object.activeInHierarchy();
  j["position"] = Vec(t.localPosition());
  j["worldPosition"] = Vec(t.position());
  j["scale"] = Vec(t.localScale());
  j["rotationZ"] = Round(t.localEulerAngles().z);
  Json components = Json::array();
  for (const auto& component : object.components()) components.push_back(ComponentTypeName(*component));
  j["components"] = std::move(components);
  j["clickable"] = IsClickable(object);
  if (const auto* collider = object.GetComponent<engine::BoxCollider>()) {
    // Only objects with a collider get this key, and only the collider's centre is tested: one
    // whose centre is off screen reads false even if an edge shows.
    j["visible"] = object.activeInHierarchy() && OnScreen(collider->WorldCenter().xy());
  }
  if (const auto* scroll = object.GetComponent<engine::ScrollRect>()) {
    j["scroll"] = {{"value", Round(scroll->normalizedPosition())},
                   {"vertical", scroll->vertical},
                   {"horizontal", scroll->horizontal}};
  }
  if (const auto* camera = object.GetComponent<engine::Camera>()) {
    j["orthographicSize"] = Round(camera->orthographicSize);
  }
  const auto* text = object.GetComponent<engine::TextMesh>();
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  // An input's own text wins over a text mesh on the same object, so "text" is written once.
  if (const auto* input = object.GetComponent<engine::TextInput>()) {
    j["text"] = input->text();
    j["focused"] = input->isFocused();
  } else if (text != nullptr) {
    j["text"] = text->text;
    // Written only when true; a missing key means false.
    if (text->caret) j["caret"] = true;
    if (text->selected) j["selected"] = true;
  }
  if (sprite != nullptr) {
    // With both a sprite and a text, "color" is the sprite's and the text's moves to "textColor";
    // a text alone uses "color".
    j["sprite"] = sprite->sprite;
    j["color"] = Rgba(sprite->color);
    if (text != nullptr) j["textColor"] = Rgba(text->color);
  } else if (text != nullptr) {
    j["color"] = Rgba(text->color);
  }
  Json children = Json::array();
  for (const auto& child : object.children()) children.push_back(Tree(*child, path + "/" + child->name()));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

std::string ObjectPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
    path = p->name() + "/" + path;
  }
  return path;
}

engine::GameObject* ResolvePath(std::string_view path) {
  if (path.empty()) return nullptr;
  // "Canvas/Center/Button" splits into "Canvas" and "Center/Button". Without a slash the whole
  // path is the root's name and the rest is empty.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    if (root->name() != rootName || root->destroyPending()) continue;
    if (rest.empty()) return root;
    // A miss does not end the search, since another root may have the same name.
    if (engine::GameObject* found = root->Find(rest)) return found;
  }
  return nullptr;
}

std::vector<std::string> FindPaths(std::string_view name) {
  std::vector<std::string> out;
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) Collect(*root, name, out);
  return out;
}

std::string ComponentTypeName(const engine::Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must release it with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // In "engine::SpriteRenderer" the last "::" is at 6, so the name starts at 8.
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool OnScreen(engine::Vec2 world) {
  const engine::Engine* engine = engine::Engine::TryGet();
  // With no engine there is no screen size to test against, so every point counts as visible.
  if (!engine) return true;
  const engine::Vec2 size = engine->screenSize();
  const engine::Vec2 pixel = engine::WorldToScreen(engine::Camera::Main(), {world.x, world.y, 0.f});
  // Half a pixel of slack: a point on the edge, such as a corner button's centre, is on screen.
  return pixel.x >= -0.5f && pixel.y >= -0.5f && pixel.x <= size.x + 0.5f && pixel.y <= size.y + 0.5f;
}

bool IsClickable(const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const auto* collider = object.GetComponent<engine::BoxCollider>();
  if (collider == nullptr || !collider->enabled()) return false;
  const auto* button = object.GetComponent<engine::Button>();
  // A button that is disabled or not interactable does not settle the answer: a text input on the
  // same object can still take the tap.
  if (button != nullptr && button->enabled() && button->interactable) return true;
  const auto* input = object.GetComponent<engine::TextInput>();
  return input != nullptr && input->enabled() && input->interactable;
}

Json ObjectTree(const engine::GameObject& object) {
  return Tree(object, ObjectPath(object));
}

Json SceneTree() {
  Json roots = Json::array();
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    // Roots waiting to be destroyed are left out, as in ResolvePath.
    if (!root->destroyPending()) roots.push_back(ObjectTree(*root));
  }
  return roots;
}

}  // namespace rebus
