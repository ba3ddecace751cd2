#pragma once

namespace rebus {

// Registers the template "InfoWin" (once): the information window «Об игре» opened from the settings panel,
// with the links to the maker's other games "OtherGame1BTN" and "OtherGame2BTN" and its own close button
// "BackInfoBTN". The scene that opens it wires the buttons.
void RegisterInfoWindowTemplate();

}  // namespace rebus
