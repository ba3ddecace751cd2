#pragma once

#include <string>

namespace PictavoNewMode {

// Templates of the authoring screens: a box button, a rebus button and a card tile, each with a child
// "Picture" that shows its picture (fitted into the button, sides in proportion). The box button also has
// "Preview" (the picture of its first rebus), the badge "Label" (its number), "Caption" and "Info"; the
// rebus button "Caption" and the hidden mark "Solved"; the tile "Caption".
inline constexpr char kBoxButtonTemplate[] = "AdminBoxButton";
inline constexpr char kRebusButtonTemplate[] = "AdminRebusButton";
inline constexpr char kCardTileTemplate[] = "AdminCardTile";
// The picture of a box button (a cardboard box), made in memory.
inline constexpr char kBoxSprite[] = "authoring/box";

// Layer offsets (in the scene band) of the three areas' backgrounds; their buttons and tiles stack just
// above. The box list covers the rebus list, which covers the cards.
inline constexpr int kCardsAreaOrder = 0;
inline constexpr int kRebusAreaOrder = 10;
inline constexpr int kBoxAreaOrder = 20;

// Registers the templates and the box picture with the running engine (again: replaced).
void RegisterAuthoringTemplates();

// A text cut to at most `letters` letters, with "…" when it was longer.
std::string ShortText(const std::string& text, size_t letters);

}  // namespace PictavoNewMode
