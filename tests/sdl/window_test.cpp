// The window backend's frame loop on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }

 private:
  struct Saved {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

struct FrameCount : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

// Without a display SDL would fall back to an invisible offscreen window: the window says so, with what to
// do instead, and runs no frame; a video driver that was asked for and fails is named.
TEST(Window, SaysWhatToDoInsteadOfRunningInvisibly) {
  const struct {
    const char* driver;
    const char* display;
    std::vector<std::string> said;
  } cases[] = {
      {nullptr, nullptr, {"no display is set", "invisible", "--headless --drive", "--screenshot"}},
      {nullptr, ":97", {"no X server answers at DISPLAY=:97", "invisible", "--headless --drive"}},
      {"x11", nullptr, {"SDL_VIDEODRIVER=x11 failed", "no display is set", "--headless --drive"}},
  };
  for (const auto& c : cases) {
    ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", c.driver);
    environment.Set("DISPLAY", c.display);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    Engine eng;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* counter = GameObject::Create("Counter")->AddComponent<FrameCount>();
    const std::string error = sdl::RunWindow(eng, {});
    for (const std::string& words : c.said) {
      EXPECT_NE(error.find(words), std::string::npos) << "\"" << words << "\" missing from: " << error;
    }
    EXPECT_EQ(counter->frames, 0);
  }
}

}  // namespace
