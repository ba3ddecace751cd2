/*
 * Pops up the notice about missing coins: OnEnable picks a text and grows the panel, ShowText
 * grows the text later, and ClosePopUp shrinks the panel and deactivates the object.
 */
#include "regular_mode/not_enough_money.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"

namespace rebus {

void NotEnoughMoney::OnEnable() {
  if (text && !notEnoughMoneyText.empty()) {
    const int pick = engine::Engine::Get().random().Range(0, static_cast<int>(notEnoughMoneyText.size()));
    text->text = notEnoughMoneyText[static_cast<size_t>(pick)];
  }
  transform().SetLocalScale({0.f, 0.f, 0.f});
  if (text) text->transform().SetLocalScale({0.f, 0.f, 0.f});
  engine::DoScale(transform(), panelScale, appearingSpeed).SetTarget(&gameObject());
  StartTask(ShowText());
}

engine::Task NotEnoughMoney::ShowText() {
  // With the default values the text reaches full size 1.0 + 0.4 = 1.4 s after opening.
  co_await engine::WaitSeconds(delayBeforeTextAppearing);
  if (text) engine::DoScale(text->transform(), 1.f, appearingSpeed).SetTarget(&text->gameObject());
}

void NotEnoughMoney::ClosePopUp() {
  if (!gameObject().activeSelf()) return;
  engine::KillTweens(&gameObject());
  engine::GameObject* self = &gameObject();
  engine::Weak<engine::GameObject> weak(self);
  // Copied so that the completion callback does not reach into a component that may be gone.
  std::function<void()> closed = onClosed;
  engine::DoScale(transform(), 0.f, appearingSpeed).SetTarget(self).OnComplete([weak, closed] {
    if (engine::GameObject* o = weak.Get()) o->SetActive(false);
    if (closed) closed();
  });
}

}  // namespace rebus
