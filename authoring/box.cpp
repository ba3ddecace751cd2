/*
 * Links a box button to the box list: the number is written on the label once at Start, but read
 * again at every click.
 */
#include "authoring/box.h"

#include "authoring/box_container.h"
#include "authoring/button_look.h"
#include "engine/button.h"
#include "engine/find.h"

namespace PictavoNewMode {

void Box::Start() {
  SetLabel(gameObject(), std::to_string(boxNumber));
  if (auto* button = GetComponent<engine::Button>())
    subscription_ = button->onClick.Subscribe([this] { Click(); });
}

void Box::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Unsubscribe(subscription_);
}

void Box::Click() {
  // Whatever list is found is kept in container, so later clicks search again only if it has gone.
  if (!container) container = gameObject().GetComponentInParent<BoxContainer>();
  if (!container) container = engine::FindObjectOfType<BoxContainer>(true);
  if (BoxContainer* list = container.Get()) list->OpenBox(boxNumber);
}

}  // namespace PictavoNewMode
