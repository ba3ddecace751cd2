#pragma once

namespace rebus {

struct ShellConfig;

// Builds scene 1, the main menu, under one root "MainMenu": the title, the coin counter, the mode buttons
// "BTNOriginal", "BTN4Card" and "BTNDaily" in "Modes", the settings button "SettingsBTN", the settings
// panel "Setting" in "Center_1" with "SoundBTN", "TutorBtn", "ResetBtn" and "CloseBtn", the reset dialog
// "ResetWin", the no-internet panel "NoInternetPanel", the daily pop-up "DailyPopUp", the loading
// transition, and the components StartUI, ModeSelector, Buttons and BackAIGeneral.
void BuildMainMenuScene(const ShellConfig& config);

// Registers the settings panel's tutorial template "SettingsTutorial" (a scrolling area with the game's
// first-start explanation and the close button "BackTutBtn").
void RegisterSettingsTutorialTemplate();

// Registers the pictures of the sound button, "_0006_S_on" and "_0005_S_off".
void RegisterSoundButtonSprites();

}  // namespace rebus
