/*
 * Builds a pop-up from a description and ties its buttons, its closing and its back action
 * together. MakeDialog creates the objects, puts a Dialog component on the root and leaves
 * everything hidden until Open. The callbacks it makes hold weak handles, because they can run
 * after the dialog is gone. CloseTopDialog picks the open dialog with the highest order and runs
 * its back action.
 */
#include "shell/ui/dialog.h"

#include <utility>

#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"

namespace rebus::ui {
namespace {

Layer Above(Layer layer, int steps) {
  return {layer.band, layer.offset + steps};
}

}  // namespace

DialogParts MakeDialog(engine::GameObject* parent, const DialogDef& def) {
  DialogParts parts;
  const engine::Vec3 at = def.position.value_or(engine::Vec3(0, 0, DepthOf(def.layer.band)));
  // With panelOnRoot the panel is the root itself and takes the name and position; otherwise it
  // sits at the origin of a group that has them.
  const PanelDef panel{.name = def.panelOnRoot ? def.name : "Panel",
                       .at = def.panelOnRoot ? at : engine::Vec3(),
                       .size = def.size,
                       .paint = def.paint,
                       .radius = def.radius,
                       .layer = def.layer,
                       .blocksTouches = def.blocksTouches};
  if (def.panelOnRoot) {
    parts.panel = MakePanel(parent, panel);
    parts.root = parts.panel.object;
  } else {
    parts.root = MakeGroup(parent, def.name, at);
    parts.panel = MakePanel(parts.root, panel);
  }
  const float top = def.size.y / 2;
  const float titleY = def.titleY.value_or(top - 0.75f);
  if (!def.title.empty()) {
    parts.title = MakeLabel(parts.root, {.name = "Title",
                                         .text = def.title,
                                         .at = {0, titleY, def.textDepth},
                                         .font = def.titleFont,
                                         .layer = Above(def.layer, 1)});
  }
  // Without given positions, a height of 6 puts the title at 3 - 0.75 = 2.25 and the body at 1.1,
  // or at 2 when there is no title.
  const float bodyY = def.bodyY.value_or(def.title.empty() ? top - 1.0f : titleY - 1.15f);
  // A given bodyY creates the label even for an empty body, so that text can be set later through
  // the parts.
  if (!def.body.empty() || def.bodyY) {
    parts.body = MakeLabel(parts.root, {.name = "Text",
                                        .text = def.body,
                                        .at = {0, bodyY, def.textDepth},
                                        .layer = Above(def.layer, 1),
                                        .wrapWidth = def.bodyWrap});
  }
  auto* dialog = parts.root->AddComponent<Dialog>();
  parts.dialog = dialog;
  dialog->order = OrderOf(def.layer);
  engine::Weak<Dialog> weak(dialog);
  // Stacks upwards from the bottom so that the last button ends 0.8 above the lower edge: for a
  // height of 6, a step of 1.2 and two buttons, y is -1 and then -2.2. The count becomes a float
  // before 1 is subtracted, so an empty list does not wrap around.
  float y =
      def.firstButtonY.value_or(-top + 0.8f + def.buttonStep * (static_cast<float>(def.buttons.size()) - 1));
  for (const DialogButtonDef& b : def.buttons) {
    std::function<void()> click = b.onClick;
    if (b.closes) {
      // The button's own action runs first and may destroy the dialog, hence the weak handle. The
      // action is copied because the definition need not live until the click.
      click = [weak, onClick = b.onClick] {
        if (onClick) onClick();
        if (Dialog* d = weak.Get()) d->Close();
      };
    }
    parts.buttons.push_back(MakeButton(parts.root, {.name = b.name,
                                                    .label = b.label,
                                                    .at = {0, y, def.buttonDepth},
                                                    .size = b.size,
                                                    .paint = b.paint,
                                                    .layer = Above(def.layer, 2),
                                                    .onClick = std::move(click)}));
    y -= def.buttonStep;
  }
  if (def.backdrop) {
    // A sibling of the root, not a child, so it does not follow the root's visibility and Open and
    // Close must switch it themselves. It lies 0.5 behind the dialog and one layer step below.
    parts.backdrop = MakeBackdrop(parent, {.name = def.name + "Back",
                                           .at = {at.x, at.y, at.z + 0.5f},
                                           .layer = {def.layer.band, def.layer.offset - 1}});
    parts.backdrop.object->SetActive(false);
    dialog->backdrop = parts.backdrop.object;
  }
  if (def.onBack) {
    dialog->onBack = def.onBack;
  } else if (!parts.buttons.empty()) {
    // Going back acts like a click on the last button, including its closing, so the button that
    // declines belongs at the end of the list.
    engine::Weak<engine::Button> last(parts.buttons.back().button);
    dialog->onBack = [last] {
      if (engine::Button* b = last.Get()) b->Click();
    };
  } else {
    dialog->onBack = [weak] {
      if (Dialog* d = weak.Get()) d->Close();
    };
  }
  parts.root->SetActive(false);
  return parts;
}

void Dialog::Open() {
  if (backdrop) backdrop->SetActive(true);
  gameObject().SetActive(true);
}

void Dialog::Close() {
  gameObject().SetActive(false);
  if (backdrop) backdrop->SetActive(false);
}

// A dialog can be active yet scaled to zero in x or y; it then shows nothing and counts as closed,
// so going back passes over it.
bool Dialog::IsOpen() const {
  const engine::Vec3 scale = gameObject().transform().localScale();
  return gameObject().activeInHierarchy() && scale.x != 0 && scale.y != 0;
}

bool CloseTopDialog() {
  Dialog* top = nullptr;
  for (Dialog* d : engine::FindObjectsOfType<Dialog>()) {
    // With equal orders the one found later wins.
    if (d->IsOpen() && (!top || d->order >= top->order)) top = d;
  }
  // A top dialog without a back action ends the search; the ones beneath it are not tried, and the
  // caller learns that nothing was handled.
  if (!top || !top->onBack) return false;
  top->onBack();
  return true;
}

}  // namespace rebus::ui
