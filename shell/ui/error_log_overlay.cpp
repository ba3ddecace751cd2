/*
 * Builds a strip around one label and watches that label's text: a new text shows the strip and
 * starts a countdown, and a tap or the end of the countdown hides it. The toast and the displayer
 * both hold the same label and do not call each other here. Both sit on the root, since the panel
 * is inactive between messages.
 */
#include "shell/ui/error_log_overlay.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "services/error_logs_displayer.h"
#include "shell/ui/widgets.h"

namespace rebus::ui {

// Leaves `shown_` alone, so the text still in the label does not bring the strip back on the next
// frame.
void ErrorLogToast::Dismiss() {
  left_ = 0;
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void ErrorLogToast::Update() {
  engine::TextMesh* text = label.Get();
  engine::GameObject* p = panel.Get();
  if (text == nullptr || p == nullptr) return;
  // Clearing the label hides the strip at once and lets the same text count as new later.
  if (text->text != shown_) {
    shown_ = text->text;
    left_ = shown_.empty() ? 0 : seconds;
    p->SetActive(left_ > 0);
    return;
  }
  if (left_ <= 0) return;
  // Unscaled time keeps the countdown running while game time is slowed or stopped.
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0) p->SetActive(false);
}

ErrorLogsDisplayer* MakeErrorLogOverlay(engine::GameObject* root) {
  const Shape panel = MakePanel(root, {.name = "ErrorLog",
                                       .at = {0, 4.3f, DepthOf(Band::System) - 1.f},
                                       .size = {7.0f, 1.8f},
                                       .paint = Role::Danger,  // opaque: the line reads over any screen
                                       .radius = 0.2f,
                                       .layer = {Band::System, 20},
                                       .blocksTouches = true});
  const Label text = MakeLabel(panel, {.name = "Text",
                                       .at = {0, 0, -0.01f},
                                       .font = Font::Small,
                                       .paint = Role::TextLight,
                                       .layer = {Band::System, 21},
                                       .wrapWidth = 6.6f});
  auto* toast = root->AddComponent<ErrorLogToast>();
  toast->label = text.text;
  toast->panel = panel.object;
  engine::Weak<ErrorLogToast> weak(toast);
  panel->AddComponent<engine::Button>()->onClick.Subscribe([weak] {
    if (ErrorLogToast* t = weak.Get()) t->Dismiss();
  });
  panel->SetActive(false);
  auto* displayer = root->AddComponent<ErrorLogsDisplayer>();
  displayer->label = text.text;
  return displayer;
}

}  // namespace rebus::ui
