// SDL events as the engine's input: synthetic events, no window needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/sdl_backend/sdl_events.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text_input.h"
#include "engine/transform.h"

using namespace engine;

namespace {

// Feeds made-up SDL events through the translator into an engine with a camera and one text field.
// The field is at the origin, the middle of the 720 by 1280 screen, and "closed" counts how often
// its keyboard was closed.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* field = GameObject::Create("Field");
    field->AddComponent<BoxCollider>(Vec3(4, 1, 0.2f));
    input = field->AddComponent<TextInput>();
    input->OnKeyboardClosed.Subscribe([this] { ++closed; });
    run.Frames(1);
  }
  // Runs a frame after each event, so a test can check the result straight away.
  void Send(const SDL_Event& e) {
    events.Handle(e);
    run.Frames(1);
  }
  void TypeText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated.
    // The limit is in bytes, and a Cyrillic letter takes two in UTF-8.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    Send(e);
  }
  void Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Send(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so each type has to fill its own.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    Send(e);
  }
  Engine eng;
  HeadlessBackend run{eng};
  sdl::EventTranslator events{eng};
  TextInput* input = nullptr;
  int closed = 0;
};

TEST_F(Events, LatinKeysTypeTheRussianLetterOnTheSameKey) {
  input->Focus();
  const std::pair<const char*, const char*> keys[] = {
      {"q", "й"}, {"w", "ц"}, {"e", "у"}, {"r", "к"}, {"t", "е"}, {"y", "н"}, {"u", "г"},
      {"i", "ш"}, {"o", "щ"}, {"p", "з"}, {"[", "х"}, {"]", "ъ"}, {"a", "ф"}, {"s", "ы"},
      {"d", "в"}, {"f", "а"}, {"g", "п"}, {"h", "р"}, {"j", "о"}, {"k", "л"}, {"l", "д"},
      {";", "ж"}, {"'", "э"}, {"z", "я"}, {"x", "ч"}, {"c", "с"}, {"v", "м"}, {"b", "и"},
      {"n", "т"}, {"m", "ь"}, {",", "б"}, {".", "ю"}, {"`", "ё"}, {"Q", "Й"}, {"`", "ё"},
  };
  for (const auto& [latin, russian] : keys) {
    // The field is emptied before each key, so every comparison sees one letter only.
    input->SetText("");
    TypeText(latin);
    EXPECT_EQ(input->text(), russian) << latin;
  }
}

TEST_F(Events, RussianLayoutTextBackspaceAndEnter) {
  TypeText("кот");
  EXPECT_EQ(input->text(), "") << "nothing is focused";
  input->Focus();
  TypeText("Ёж и кот");  // a Russian layout sends Cyrillic as it is
  EXPECT_EQ(input->text(), "Ёж и кот");
  Key(SDLK_BACKSPACE);
  // A held Backspace goes on deleting, unlike a held Enter. Each press removes a whole letter, not
  // a byte: the two take away "т" and "о".
  Key(SDLK_BACKSPACE, /*repeat=*/true);
  EXPECT_EQ(input->text(), "Ёж и к");
  Key(SDLK_RETURN, /*repeat=*/true);
  EXPECT_EQ(closed, 0) << "a held Enter submits once, on its press";
  Key(SDLK_KP_ENTER);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(input->isFocused());
}

TEST_F(Events, EscapeIsTheBackKey) {
  int back = 0;
  eng.input().OnBackPressed.Subscribe([&] { ++back; });
  Key(SDLK_ESCAPE);
  Key(SDLK_AC_BACK);
  Key(SDLK_ESCAPE, /*repeat=*/true);
  // Escape and the Android back key count once each; the repeat of a held Escape adds nothing.
  EXPECT_EQ(back, 2);
}

TEST_F(Events, LeftMouseButtonIsTheTouch) {
  GameObject* b = GameObject::Create("Btn");
  // One unit is 100 pixels from the screen's centre at (360, 640), and y points the other way: 360
  // + 100 = 460 and 640 + 200 = 840.
  b->transform().SetLocalPosition({1, -2, 0});  // pixel (460, 840)
  b->AddComponent<BoxCollider>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  run.Frames(1);

  Mouse(SDL_MOUSEBUTTONDOWN, 460, 840, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONUP, 460, 840, SDL_BUTTON_RIGHT);
  EXPECT_EQ(clicks, 0);
  Mouse(SDL_MOUSEMOTION, 455, 845);
  EXPECT_FALSE(eng.input().touchHeld()) << "moving without a button is no touch";
  Mouse(SDL_MOUSEBUTTONDOWN, 460, 840);
  EXPECT_TRUE(eng.input().touchHeld());
  // The release is 10 pixels away from the press in both directions but still on the button, so it
  // counts as a click.
  Mouse(SDL_MOUSEBUTTONUP, 470, 830);
  EXPECT_EQ(clicks, 1);
  Mouse(SDL_MOUSEBUTTONDOWN, 360, 640);  // the field: a tap focuses it
  Mouse(SDL_MOUSEBUTTONUP, 360, 640);
  EXPECT_TRUE(input->isFocused());
}

// In a window the logical screen is scaled and placed inside bars: window points are mapped back.
TEST_F(Events, MousePointsAreMappedThroughTheWindowView) {
  GameObject* b = GameObject::Create("Btn");
  b->transform().SetLocalPosition({1, -2, 0});  // logical pixel (460, 840)
  b->AddComponent<BoxCollider>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  run.Frames(1);
  // Half scale, with the screen's corner at (100, 20). The unmapped press at (460, 840) now means
  // ((460 - 100) / 0.5, (840 - 20) / 0.5) = (720, 1640), far from the button.
  events.SetView({0.5f, 100, 20});
  Mouse(SDL_MOUSEBUTTONDOWN, 460, 840);  // unmapped, it would hit
  Mouse(SDL_MOUSEBUTTONUP, 460, 840);
  EXPECT_EQ(clicks, 0);
  // The way back: 460 and 840 at half scale are 230 and 420, plus the offset of the bars. The
  // motion in between must be mapped as well, or the touch would seem to leave the button.
  Mouse(SDL_MOUSEBUTTONDOWN, 100 + 230, 20 + 420);
  Mouse(SDL_MOUSEMOTION, 100 + 232, 20 + 421);
  Mouse(SDL_MOUSEBUTTONUP, 100 + 230, 20 + 420);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, WindowCloseQuitsAndPauseFollowsTheApplication) {
  // Records the calls it receives, so their number and order can be checked.
  struct Watch : Component {
    int quits = 0;
    std::vector<bool> pauses;
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
  };
  auto* w = GameObject::Create("W")->AddComponent<Watch>();
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Send(e);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  Send(e);
  EXPECT_EQ(w->pauses, (std::vector<bool>{true, false}));
  e.type = SDL_QUIT;
  // Handled without a frame after it: the quit flag and the component's callback must both come
  // from Handle itself.
  events.Handle(e);
  EXPECT_TRUE(eng.quitting());
  EXPECT_EQ(w->quits, 1);
}

}  // namespace
