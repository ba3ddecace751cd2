#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

struct ShellConfig;

// Builds scene 1, the main menu, under one root "MainMenu": the title, the coin counter, the mode buttons
// "BTNOriginal", "BTN4Card" and "BTNDaily" in "Modes", the settings button "SettingsBTN", the settings
// panel (shell/ui/settings_panel.h) with the information links "InfoPanel", the no-internet panel
// "NoInternetPanel", the daily pop-up "DailyPopUp", the loading transition, and the components StartUI,
// ModeSelector, Buttons, ResetProgress, BackAIGeneral and the scene's back-key handler. Returns the root.
engine::GameObject* BuildMainMenuScene(const ShellConfig& config);

// Registers the settings panel's tutorial template "SettingsTutorial" (a scrolling area with the game's
// first-start explanation and the close button "BackTutBtn").
void RegisterSettingsTutorialTemplate();

}  // namespace rebus
