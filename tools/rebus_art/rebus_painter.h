#pragma once

#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "tools/rebus_art/surface_ops.h"
#include "tools/rebus_rules/rebus_description.h"

namespace rebus::art {

// The fonts a rebus is drawn with (owned by the caller).
struct ArtFonts {
  TTF_Font* emoji = nullptr;    // colour emoji font (one bitmap strike, scaled after rendering)
  TTF_Font* letters = nullptr;  // letters written out
  TTF_Font* signs = nullptr;    // signs above pictures: "А=О", crossed letters, picked positions
  TTF_Font* commas = nullptr;   // commas before and after pictures
};

// True when the emoji font has a glyph for every code point of the text (variation selectors aside).
bool EmojiProvided(TTF_Font* emoji, const std::string& text);

// Draws one element at working size: all elements share one height, the sign row above the picture box.
SurfacePtr PaintPart(const content::RebusPart& part, const ArtFonts& fonts, std::string& error);

// Draws a rebus as a square picture of `size` pixels: the elements in one row (two, like lines of text,
// when one row would crowd three elements or more), fitted and centred on a light card with rounded corners.
SurfacePtr PaintRebus(const std::vector<content::RebusPart>& parts, const ArtFonts& fonts, int size,
                      std::string& error);

// Draws what a box shows of a rebus before its cards are opened: the first card (always open) in front,
// with the backs of the other closed cards peeking out behind it, so the number of cards shows too.
SurfacePtr PaintPreview(const std::vector<content::RebusPart>& firstCard, int cards, const ArtFonts& fonts,
                        int size, std::string& error);

}  // namespace rebus::art
