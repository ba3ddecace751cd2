/*
 * Copies the buttons from each OnBoxesLoaded event while enabled, holding them weakly, so an entry
 * whose button has been destroyed reads as null.
 */
#include "authoring/box_data.h"

#include "authoring/box.h"
#include "authoring/box_container.h"

namespace PictavoNewMode {

void BoxData::OnEnable() {
  if (!container) container = GetComponent<BoxContainer>();
  if (BoxContainer* list = container.Get())
    subscription_ = list->OnBoxesLoaded.Subscribe(
        [this](const std::vector<Box*>& buttons) { boxButtons.assign(buttons.begin(), buttons.end()); });
}

void BoxData::OnDisable() {
  if (BoxContainer* list = container.Get()) list->OnBoxesLoaded.Unsubscribe(subscription_);
  subscription_ = 0;
  boxButtons.clear();
}

}  // namespace PictavoNewMode
