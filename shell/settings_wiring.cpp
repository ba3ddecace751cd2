/*
 * Builds a settings panel and joins three scripts around it: the panel's buttons call Buttons and
 * a ResetProgress created here, those two receive the panel's parts to act on, and BackAIGeneral
 * is pointed at both. The callbacks hold plain pointers, so both scripts must live as long as the
 * panel can be clicked.
 */
#include "shell/settings_wiring.h"

#include "core/reset_progress.h"
#include "shell/back_ai_general.h"
#include "shell/buttons.h"

namespace rebus {

ui::SettingsPanelParts BuildShellSettings(engine::GameObject* root, Buttons* buttons, BackAIGeneral* general,
                                          float depth, std::function<void()> onInfo) {
  // Added ahead of the panel since the callbacks capture it; the window and panel it works on are
  // filled in afterwards.
  auto* reset = root->AddComponent<ResetProgress>();
  // Noted before onInfo is moved into the panel's options; after the move its state is unspecified
  // and could not tell whether the button was asked for.
  const bool hasInfo = static_cast<bool>(onInfo);
  const ui::SettingsPanelParts parts =
      ui::MakeSettingsPanel(root, {.depth = depth,
                                   .parkedY = Buttons::kParkedY,
                                   .tutorialHolder = true,
                                   .onSound = [buttons] { buttons->onSound(); },
                                   .onInfo = std::move(onInfo),
                                   .onTutorial = [buttons] { buttons->OpenTutorial(); },
                                   .onReset = [reset] { reset->ShowResetProgressWindow(); },
                                   .onClose = [buttons] { buttons->OnSettingsClosed(); },
                                   .onConfirmReset = [reset] { reset->ClearAllPlayerData(); },
                                   .onCancelReset = [reset] { reset->HideResetProgressWindow(); }});
  reset->resetProgressWindow = parts.resetDialog.root;
  reset->settingsPanel = parts.panel.object;

  buttons->backdrop = parts.backdrop.sprite;
  buttons->panel = parts.panel;
  buttons->soundSprite = parts.soundIcon;
  buttons->tutorButton = parts.tutor;
  // The reset dialog's buttons work whenever the panel's do (input is blocked while the panel is open).
  buttons->childrenButtons = {parts.sound};
  // The information button is listed only when a callback for it was given.
  if (hasInfo) buttons->childrenButtons.push_back(parts.info);
  for (engine::GameObject* button :
       {parts.tutor.object, parts.reset.object, parts.close.object, parts.resetDialog.buttons[0].object,
        parts.resetDialog.buttons[1].object})
    buttons->childrenButtons.push_back(button);
  buttons->tutorialBackdrop = parts.tutorialBackdrop;
  buttons->tutorialParent = parts.tutorialHolder;

  general->settings = buttons;
  general->resetProgress = reset;
  return parts;
}

}  // namespace rebus
