// The window backend's frame loop on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/sdl_backend/window.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/scroll_rect.h"
#include "engine/text_input.h"
#include "engine/tween.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

// Sends SDL events from inside the loop: typed Latin text on frame 2, the window's close on frame 4.
struct Script : Component {
  int frames = 0;
  int quits = 0;
  void Update() override {
    ++frames;
    SDL_Event e{};
    if (frames == 2) {
      e.type = SDL_TEXTINPUT;
      std::strcpy(e.text.text, "rjn");
      SDL_PushEvent(&e);
    } else if (frames == 4) {
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }
  void OnApplicationQuit() override { ++quits; }
};

TEST(Window, RunsFramesTakesEventsAndQuitsOnClose) {
  Engine eng;
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject* field = GameObject::Create("Field");
  auto* input = field->AddComponent<TextInput>();
  auto* script = GameObject::Create("Script")->AddComponent<Script>();
  int quitHandlers = 0;
  eng.OnQuit.Subscribe([&] { ++quitHandlers; });
  input->Focus();

  sdl::WindowOptions options;
  options.soundDir = std::string(std::getenv("REBUS_SOURCE_DIR")) + "/content/sound";
  options.windowHeight = 640;
  EXPECT_EQ(sdl::RunWindow(eng, options), "");
  EXPECT_TRUE(eng.quitting());
  EXPECT_EQ(script->quits, 1);
  EXPECT_EQ(quitHandlers, 1);
  EXPECT_EQ(script->frames, 4) << "the close is handled before the next frame";
  EXPECT_EQ(input->text(), "кот");
  ASSERT_NE(eng.assets().FindClip("menuMusic"), nullptr) << "the game's clips were registered";
  EXPECT_EQ(eng.screenSize(), Vec2(720, 1280)) << "the logical screen stays whatever the window";
}

}  // namespace
