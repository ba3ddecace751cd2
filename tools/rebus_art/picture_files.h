#pragma once

#include <string>

#include <SDL.h>

namespace rebus::art {

// Writes the picture as an indexed PNG of at most 256 colours (a median cut of its colours, alpha kept),
// best compression; the same picture always gives the same bytes. Writes beside the path and renames.
bool WritePalettePng(SDL_Surface* picture, const std::string& path, std::string& error);

// Writes the picture as a JPEG over a white background (quality 88, no chroma subsampling, so thin red
// and blue signs stay sharp). Writes beside the path and renames.
bool WriteJpeg(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace rebus::art
