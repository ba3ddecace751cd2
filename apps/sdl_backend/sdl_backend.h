#pragma once

// The SDL2 backend of the engine, for the program:
//
//   engine::sdl::RunWindow(engine, options);            // a window on the real clock until the game quits
//   engine::sdl::RenderToPng(engine, "out.png", fonts);  // the current frame, software-rendered, as PNG
//   engine::sdl::OffscreenCanvas canvas(engine);         // the same, kept for many pictures
//   engine::InstallOnscreenKeyboard();                   // the Russian on-screen keyboard (any backend)
//
// Fonts come from the settings' fontDir / emojiFont (FontSetup); sounds from content/sound/clips.json.

#include "apps/sdl_backend/clip_list.h"
#include "apps/sdl_backend/offscreen.h"
#include "apps/sdl_backend/window.h"
#include "engine/ui/onscreen_keyboard.h"
