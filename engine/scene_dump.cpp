/*
 * Turns the live object tree into JSON. DumpScene records the active scene, then walks the roots
 * from SceneManager and hands each to DumpObject, which calls itself for the children, so nesting
 * in the output mirrors the hierarchy. Keys for components appear only on objects that have them,
 * so a reader must treat those as optional. The ordered JSON type keeps keys in insertion order,
 * which makes the statement order here the output order.
 */
#include "engine/scene_dump.h"

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace engine {
namespace {

nlohmann::ordered_json V(Vec3 v) {
  return nlohmann::ordered_json::array({v.x, v.y, v.z});
}
nlohmann::ordered_json C(Color c) {
  return nlohmann::ordered_json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

nlohmann::ordered_json DumpObject(const GameObject& o) {
  nlohmann::ordered_json j;
  const Transform& t = o.transform();
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["localPosition"] = V(t.localPosition());
  j["position"] = V(t.position());
  // Rotation and scale are local values; of the transform's fields, only position is also given in
  // world space.
  j["rotation"] = V(t.localEulerAngles());
  j["scale"] = V(t.localScale());
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    j["sprite"] = {{"name", s->sprite}, {"color", C(s->color)}, {"enabled", s->enabled()}};
  }
  if (auto* m = o.GetComponent<TextMesh>()) {
    j["text"] = {{"text", m->text}, {"color", C(m->color)}, {"enabled", m->enabled()}};
  }
  if (auto* b = o.GetComponent<Button>())
    j["button"] = {{"enabled", b->enabled()}, {"interactable", b->interactable}};
  if (auto* c = o.GetComponent<BoxCollider>()) j["collider"] = {{"enabled", c->enabled()}};
  if (auto* in = o.GetComponent<TextInput>()) {
    j["textInput"] = {{"text", in->text()}, {"focused", in->isFocused()}, {"interactable", in->interactable}};
  }
  if (auto* sr = o.GetComponent<ScrollRect>()) {
    j["scroll"] = {{"enabled", sr->enabled()}, {"normalizedPosition", sr->normalizedPosition()}};
  }
  if (auto* a = o.GetComponent<Animator>()) j["animator"] = {{"state", a->currentState()}};
  // Starting from an explicit array makes an object without children produce [] rather than null.
  auto children = nlohmann::ordered_json::array();
  for (const auto& child : o.children()) children.push_back(DumpObject(*child));
  j["children"] = std::move(children);
  return j;
}

nlohmann::ordered_json DumpScene() {
  nlohmann::ordered_json j;
  const SceneInfo scene = SceneManager::GetActiveScene();
  j["scene"] = {{"buildIndex", scene.buildIndex}, {"name", scene.name}};
  auto roots = nlohmann::ordered_json::array();
  for (GameObject* root : SceneManager::GetRootObjects()) {
    auto r = DumpObject(*root);
    // Added to the finished root object, so it follows "children" and does not appear on nested
    // objects.
    r["persistent"] = root->persistent();
    roots.push_back(std::move(r));
  }
  j["roots"] = std::move(roots);
  return j;
}

}  // namespace engine
