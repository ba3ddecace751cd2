/*
 * Assembles the server error panel in code and links it to the controller both ways: the
 * controller gets the window to show, and the OK button calls back to hide it.
 */
#include "server/error_window.h"

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "server/server_controller.h"

namespace rebus {

engine::GameObject* BuildErrorWindow(ServerController& controller, engine::GameObject* parent) {
  engine::GameObject* window = engine::GameObject::Create("ErrorWindow", parent);
  window->SetActive(false);
  window->transform().SetLocalPosition({0.f, 0.f, -5.f});
  auto* background = window->AddComponent<engine::SpriteRenderer>();
  background->color = engine::Color(0.f, 0.f, 0.f, 0.7f);
  background->size = {20.f, 40.f};
  // Sorting orders 100, 101 and 102 stack the background, the text and the button's label.
  background->sortingOrder = 100;
  window->AddComponent<engine::BoxCollider>(engine::Vec3(20.f, 40.f, 0.2f));

  engine::GameObject* text = engine::GameObject::Create("Text", window);
  text->transform().SetLocalPosition({0.f, 0.6f, 0.f});
  auto* label = text->AddComponent<engine::TextMesh>(kErrorWindowText);
  label->wrapWidth = 5.f;
  label->sortingOrder = 101;

  engine::GameObject* ok = engine::GameObject::Create("ButtonOK", window);
  // The z offset sets the button's collider apart from the panel's, which covers the same area.
  ok->transform().SetLocalPosition({0.f, -0.6f, -0.1f});
  ok->AddComponent<engine::BoxCollider>(engine::Vec3(2.f, 0.8f, 0.2f));
  auto* okText = ok->AddComponent<engine::TextMesh>("ОК");
  okText->sortingOrder = 102;
  auto* button = ok->AddComponent<engine::Button>();
  // The handler holds a weak reference, so a click after the controller is gone does nothing.
  engine::Weak<ServerController> owner(&controller);
  button->onClick.Subscribe([owner] {
    if (auto* server = owner.Get()) server->HideErrorWindow();
  });

  controller.errorWindow = window;
  return window;
}

}  // namespace rebus
