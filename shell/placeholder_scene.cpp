#include "shell/placeholder_scene.h"

#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "shell/back_key_handler.h"
#include "shell/loading_transition.h"
#include "shell/mode_selector.h"
#include "shell/shell_config.h"
#include "shell/shell_texts.h"
#include "shell/ui/scene_frame.h"

namespace rebus {

namespace {
// The back key of a placeholder scene: back to the main menu, once. The box-mode scene turns "BackAI"
// off, so the handler also watches the key itself while "BackAI" is off.
class PlaceholderBackKey : public BackKeyHandler {
 public:
  ModeSelector* selector = nullptr;

  void OnBackKey() override {
    if (!selector || fired_) return;
    fired_ = true;
    selector->GoBackToMainMenu();
  }

 protected:
  void Update() override {
    if (engine::Engine::Get().input().backPressed() && !engine::FindObject("BackAI")) OnBackKey();
  }

 private:
  bool fired_ = false;
};
}  // namespace

void BuildPlaceholderModeScene(const ShellConfig& config, const std::string& title) {
  const ui::SceneFrame frame = ui::MakeSceneFrame({.root = "ComingSoon"});
  ui::MakePanel(frame, {.name = "Panel", .size = {6.2f, 5.f}});
  ui::MakeLabel(frame, {.name = "Title", .text = title, .at = {0, 1.6f, -0.05f}, .font = ui::Font::Heading});
  ui::MakeLabel(frame, {.name = "Notice", .text = texts::kComingSoon, .at = {0, 0.3f, -0.05f}});
  auto* selector = frame.root->AddComponent<ModeSelector>();
  ui::MakeButton(frame, {.name = "BackToMenuBTN",
                         .label = texts::kToMenu,
                         .at = {0, -1.4f, -0.1f},
                         .onClick = [selector] { selector->GoBackToMainMenu(); }});
  frame.root->AddComponent<PlaceholderBackKey>()->selector = selector;
  selector->loadingTransition = MakeLoadingTransition(frame, config.transitionTime);
}

}  // namespace rebus
