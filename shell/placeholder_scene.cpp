#include "shell/placeholder_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "shell/back_key_handler.h"
#include "shell/loading_transition.h"
#include "shell/mode_selector.h"
#include "shell/shell_config.h"
#include "shell/ui_style.h"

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
  using engine::GameObject;
  GameObject* root = GameObject::Create("ComingSoon");
  GameObject* cameraObject = GameObject::Create("Main Camera", root);
  cameraObject->transform().SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->background = ui::colors::kSky;
  ui::MakeFlat(root, "Background", {9.f, 14.f}, ui::colors::kSky)->transform().SetLocalPosition({0, 0, 20});
  ui::MakePanel(root, "Panel", {6.2f, 5.f});
  ui::MakeLabel(root, "Title", title, ui::fonts::kHeading)->transform().SetLocalPosition({0, 1.6f, -0.05f});
  GameObject* notice =
      ui::MakeLabel(root, "Notice", "Этот режим скоро появится.\nЗаходите позже!", ui::fonts::kBody);
  notice->transform().SetLocalPosition({0, 0.3f, -0.05f});
  auto* selector = root->AddComponent<ModeSelector>();
  GameObject* back = ui::MakeButton(root, "BackToMenuBTN", "В меню", ui::sizes::kButton, ui::colors::kPrimary,
                                    [selector] { selector->GoBackToMainMenu(); });
  back->transform().SetLocalPosition({0, -1.4f, -0.1f});
  root->AddComponent<PlaceholderBackKey>()->selector = selector;
  selector->loadingTransition = MakeLoadingTransition(root, config.transitionTime);
}

}  // namespace rebus
