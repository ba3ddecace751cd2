/*
 * Plays the part of the user through a headless backend, which taps, drags, types and steps
 * frames, and checks what reaches the game objects. Touches are first matched to a collider; from
 * there they become a click, a scroll or the focus of a text field, and typed letters then go to
 * the focused field. The fixtures each build a small scene and record clicks or keyboard closings
 * through event subscriptions. The keyboard layout test is a plain function call, and the last
 * test follows the back key through one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/keyboard_layout.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

class Touches : public ::testing::Test {
 protected:
  // A 1 × 1 tappable square at (x, y, z) with a button that counts its clicks.
  GameObject* Square(const std::string& name, Vec3 at, int sortingOrder = 0, bool button = true) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(at);
    o->AddComponent<BoxCollider>();
    o->AddComponent<SpriteRenderer>(name)->sortingOrder = sortingOrder;
    // The name is captured by value because the parameter is a reference that may be gone when the
    // click comes.
    if (button) o->AddComponent<Button>()->onClick.Subscribe([this, name] { clicks.push_back(name); });
    return o;
  }
  Engine eng;
  HeadlessBackend run{eng};
  std::vector<std::string> clicks;
};

// Depth decides first, with the smaller z winning. At equal depth the higher sorting order wins,
// and on a full tie the object created later, which is "front" here.
TEST_F(Touches, TheNearestColliderTakesTheTouch) {
  struct Case {
    const char* what;
    Vec3 back, front;
    int backOrder, frontOrder;
    const char* expected;
  };
  const Case cases[] = {
      {"smaller z is nearer", {0, 0, 0}, {0, 0, -1}, 0, 0, "front"},
      {"depth beats sorting order", {0, 0, -1}, {0, 0, 0}, 0, 5, "back"},
      {"same depth: higher order", {0, 0, 0}, {0, 0, 0}, 3, 1, "back"},
      {"same depth and order: later object", {0, 0, 0}, {0, 0, 0}, 0, 0, "front"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    GameObject* back = Square("back", c.back, c.backOrder);
    GameObject* front = Square("front", c.front, c.frontOrder);
    GameObject* hit = run.TapWorld(0.2f, -0.3f);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
    EXPECT_EQ(clicks, std::vector<std::string>{c.expected});
    // Destroyed objects live until the frame ends, so a frame must run before the next case or
    // these colliders would still be there to take its tap.
    Destroy(back);
    Destroy(front);
    run.Frames(1);
  }
}

TEST_F(Touches, BlockersDisabledAndInactiveColliders) {
  GameObject* button = Square("button", {0, 0, 0});
  // It has a collider and no button. That is enough to take the touch, and the click is not passed
  // on to what lies behind.
  GameObject* blocker = Square("blocker", {0, 0, -5}, 0, /*button=*/false);
  // A covering collider takes even a tap aimed at the button.
  EXPECT_EQ(run.TapObject(button), blocker);
  EXPECT_TRUE(clicks.empty());

  blocker->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(run.TapObject(button), button);
  // The collider goes back on so that the next tap gets through because the object is inactive,
  // and for no other reason.
  blocker->GetComponent<BoxCollider>()->SetEnabled(true);
  blocker->SetActive(false);
  EXPECT_EQ(run.TapObject(button), button);
  EXPECT_EQ(clicks.size(), 2u);

  button->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(run.TapObject(button), button);  // swallowed, not clicked
  EXPECT_EQ(clicks.size(), 2u);
  button->GetComponent<Button>()->interactable = true;

  // With touch off nothing is hit, so the result is null, whereas a button that is not
  // interactable was still returned as the object hit.
  eng.input().SetTouchEnabled(false);
  EXPECT_EQ(run.TapObject(button), nullptr);
  eng.input().SetTouchEnabled(true);
  EXPECT_EQ(run.TapWorld(3, 3), nullptr);  // nothing there
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Touches, ColliderFollowsWorldScaleAndReleaseElsewhereCancels) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale({0.25f, 0.25f, 1});
  GameObject* cell = GameObject::Create("cell", parent);
  cell->transform().SetLocalPosition({4, 0, 0});  // world x 1
  cell->AddComponent<BoxCollider>();
  int clicked = 0;
  cell->AddComponent<Button>()->onClick.Subscribe([&] { ++clicked; });
  // The default box is 1 wide and shrinks to 0.25 under the parent's scale, so it spans x from
  // 0.875 to 1.125: 1.1 is inside and 1.2 is not.
  EXPECT_EQ(run.TapWorld(1.1f, 0.1f), cell);
  EXPECT_EQ(run.TapWorld(1.2f, 0), nullptr);  // outside the 0.25-wide box
  EXPECT_EQ(clicked, 1);

  // A click needs the press and the release on the same object. Pressed on the cell and let go at
  // x = 3, it is dropped.
  eng.input().TouchDown({1, 0});
  run.Frames(1);
  eng.input().TouchUp({3, 0});
  run.Frames(1);
  EXPECT_EQ(clicked, 1);
}

TEST_F(Touches, ScreenPixelsMapThroughTheCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>();
  // The middle of a 720 × 1280 screen is the world origin. A world unit is 100 pixels and pixel y
  // grows downwards, so 100 right and 100 up, (460, 540), is (1, 1).
  EXPECT_EQ(ScreenToWorld(Camera::Main(), {360, 640}), Vec2(0, 0));
  EXPECT_EQ(ScreenToWorld(Camera::Main(), {460, 540}), Vec2(1, 1));
  EXPECT_EQ(WorldToScreen(Camera::Main(), {-3.6f, -6.4f, 0}), Vec2(0, 1280));
  GameObject* b = Square("b", {1, 1, 0});
  // Press and release both arrive before a single frame runs, and still make one click.
  eng.input().TouchDownScreen({460, 540});
  eng.input().TouchUpScreen({460, 540});
  run.Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
  EXPECT_EQ(eng.input().lastClicked(), b);
}

// A tall content under a 7.2 × 12.8 viewport, with a button inside it, so that one touch may turn
// into either a scroll or a click.
class Scrolling : public ::testing::Test {
 protected:
  Scrolling() {
    area = GameObject::Create("ScrollableArea");
    content = GameObject::Create("Content", area);
    scroll = area->AddComponent<ScrollRect>();
    scroll->viewportSize = {7.2f, 12.8f};
    scroll->SetContent(&content->transform(), {7.2f, 40.f});
    item = GameObject::Create("Stages_2", content);
    item->transform().SetLocalPosition({0, 0, -1});
    item->AddComponent<BoxCollider>();
    item->AddComponent<Button>()->onClick.Subscribe([this] { ++clicks; });
  }
  // The content's offset: 0 shows the top, and it grows up to ScrollRange() as the content moves
  // up.
  float Y() const { return content->transform().localPosition().y; }
  Engine eng;
  HeadlessBackend run{eng};
  GameObject* area;
  GameObject* content;
  GameObject* item;
  ScrollRect* scroll;
  int clicks = 0;
};

TEST_F(Scrolling, NormalizedPositionMapsToTheContentRange) {
  // The range is the content height minus the viewport height, 40 − 12.8 = 27.2.
  EXPECT_NEAR(scroll->ScrollRange(), 27.2f, 1e-5);
  scroll->SetNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 13.6f, 1e-5);
  EXPECT_NEAR(scroll->normalizedPosition(), 0.5f, 1e-6);
  scroll->SetNormalizedPosition(1);
  EXPECT_NEAR(Y(), 27.2f, 1e-5);

  // A horizontal strip: offsets 0 .. −32 for places 0 .. 8.
  GameObject* strip = GameObject::Create("St", area);
  auto* h = GameObject::Create("StripArea")->AddComponent<ScrollRect>();
  h->horizontal = true;
  h->vertical = false;
  h->viewportSize = {4, 4};
  h->SetContent(&strip->transform(), {36, 4});
  // The travel is 36 − 4 = 32 and the content moves left, so a quarter of it is −8. Offsets are
  // negative here, unlike in the vertical case.
  h->SetNormalizedPosition(0.25f);
  EXPECT_NEAR(strip->transform().localPosition().x, -8.f, 1e-5);
}

TEST_F(Scrolling, DragMovesTheContentGlidesOnAndCancelsTheTap) {
  EXPECT_EQ(run.Drag(item, {0, 3}, 0.25), item);
  EXPECT_EQ(clicks, 0);
  // Three units in 0.25 seconds is 12 units a second, so one frame of gliding adds about 0.2,
  // which stays below 3.4.
  const float released = Y();
  EXPECT_GT(released, 3.f);  // the release frame already glides on
  EXPECT_LT(released, 3.4f);
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_GT(scroll->velocity(), 5.f);

  float previousSpeed = scroll->velocity();
  run.Advance(0.5);
  EXPECT_GT(Y(), released);  // inertia carried it on
  EXPECT_LT(scroll->velocity(), previousSpeed);
  previousSpeed = scroll->velocity();
  run.Advance(5);
  // The speed has to become exactly 0 instead of only fading, or the content would go on creeping;
  // the two equal positions a second apart confirm the stop.
  EXPECT_EQ(scroll->velocity(), 0.f);
  const float rest = Y();
  run.Advance(1);
  EXPECT_EQ(Y(), rest);
  EXPECT_LE(rest, scroll->ScrollRange());

  // A tap without movement still clicks.
  run.TapObject(item);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, HeldTouchAndSpringBackFromOverscroll) {
  eng.input().TouchDown({0, 0});
  run.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // The finger goes down 0.3 a frame to −3 in ten frames. The content is already at its top, so
    // it follows by less than the finger moves.
    eng.input().TouchMove({0, -0.3f * i});
    run.Frames(1);
  }
  EXPECT_TRUE(eng.input().touchHeld());
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_LT(Y(), 0.f);   // pulled past the top
  EXPECT_GT(Y(), -3.f);  // but it resists
  eng.input().TouchUp({0, -3});
  run.Frames(1);
  EXPECT_FALSE(eng.input().touchHeld());
  // The spring has to finish exactly on the edge within half a second.
  run.Advance(0.5);
  EXPECT_EQ(Y(), 0.f);
}

TEST_F(Scrolling, DisabledAreaDoesNotMove) {
  scroll->SetEnabled(false);
  run.Drag(item, {0, 3}, 0.25);
  EXPECT_EQ(Y(), 0.f);
  EXPECT_EQ(clicks, 0);  // moved too far for a tap
}

// The field's collider takes the tap that gives focus, the label shows the text, and the
// placeholder is visible only while the text is empty.
class Typing : public ::testing::Test {
 protected:
  Typing() {
    field = GameObject::Create("TextInput");
    field->transform().SetLocalPosition({0, -1, 0});
    field->AddComponent<BoxCollider>(Vec3(3, 0.6f, 0.2f));
    label = GameObject::Create("InputText", field)->AddComponent<TextMesh>();
    placeholder = GameObject::Create("Placeholder", field);
    input = field->AddComponent<TextInput>();
    input->label = label;
    input->placeholder = placeholder;
    input->OnKeyboardClosed.Subscribe([this] { ++closed; });
  }
  Engine eng;
  HeadlessBackend run{eng};
  GameObject* field;
  TextMesh* label;
  GameObject* placeholder;
  TextInput* input;
  int closed = 0;
};

TEST_F(Typing, TapFocusesTypingShowsInTheLabelAndEnterClosesTheKeyboard) {
  run.Type("КОТ");  // not focused yet
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(run.TapObject(field), field);
  EXPECT_TRUE(input->isFocused());
  run.Type("кот");
  EXPECT_EQ(input->text(), "кот");
  EXPECT_EQ(label->text, "кот");
  EXPECT_FALSE(placeholder->activeSelf());
  // One backspace removes a whole letter. A Cyrillic letter is two bytes in UTF-8, so cutting a
  // single byte would leave broken text.
  run.Key("backspace");
  EXPECT_EQ(input->text(), "ко");
  // Return raises the closing event and drops the focus but keeps the text, so the letter typed
  // next has no field to go to.
  run.Key("Return");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(input->isFocused());
  run.Type("x");
  EXPECT_EQ(input->text(), "ко");
  input->SetText("");
  EXPECT_TRUE(placeholder->activeSelf());
}

TEST_F(Typing, LimitAndInteractable) {
  input->characterLimit = 3;
  run.TapObject(field);
  // The limit counts letters and not bytes: the three that fit take six bytes, and the fourth is
  // dropped.
  run.Type("ёжик");
  EXPECT_EQ(input->text(), "ёжи");
  // Blur drops the focus without raising OnKeyboardClosed, as the counter is still 0 at the end.
  input->Blur();
  input->interactable = false;
  run.TapObject(field);
  EXPECT_FALSE(input->isFocused());
  run.Key("enter");
  EXPECT_EQ(closed, 0);
}

TEST_F(Typing, ASelectedTextIsReplacedByTheNextLetterOrClearedByOneBackspace) {
  run.TapObject(field);
  run.Type("ТОРТ");
  input->SelectAll();
  EXPECT_TRUE(label->selected);
  // The selection is used up by this first letter, so the two that follow are appended.
  run.Type("К");
  EXPECT_EQ(input->text(), "К");
  EXPECT_FALSE(label->selected);
  run.Type("ОТ");
  EXPECT_EQ(input->text(), "КОТ");

  input->SelectAll();
  run.Key("backspace");
  EXPECT_EQ(input->text(), "");
  EXPECT_TRUE(placeholder->activeSelf());

  // A tap on the focused field keeps the text and drops the selection: backspace deletes one letter.
  run.Type("ЛЕС");
  input->SelectAll();
  run.TapObject(field);
  EXPECT_FALSE(input->isSelected());
  run.Key("backspace");
  EXPECT_EQ(input->text(), "ЛЕ");
  // Text set from code ends the selection too; otherwise the next letter typed would wipe out the
  // new text.
  input->SelectAll();
  input->SetText("ДОМ");
  EXPECT_FALSE(input->isSelected());
}

TEST_F(Typing, TheCursorBlinksWhileFocusedAndShowsAgainAtEveryLetter) {
  EXPECT_FALSE(label->caret);
  run.TapObject(field);
  run.Frames(1);
  EXPECT_TRUE(label->caret);
  // After one full interval the cursor is in the hidden half of its blink.
  run.Advance(TextInput::kCaretBlinkSeconds);
  EXPECT_FALSE(label->caret);
  run.Type("К");  // typing shows it at once
  run.Frames(1);
  EXPECT_TRUE(label->caret);
  input->SelectAll();
  run.Frames(1);
  EXPECT_FALSE(label->caret) << "a selection shows no cursor";
  run.Key("enter");
  run.Frames(1);
  EXPECT_FALSE(label->caret);
}

TEST_F(Typing, TheFilterLeavesOutWhatTheFieldRefuses) {
  input->filter = [](std::string_view typed) {
    std::string kept;
    // Going byte by byte works here because an ASCII x cannot occur inside a multi-byte UTF-8
    // letter.
    for (char c : typed)
      if (c != 'x') kept.push_back(c);
    return kept;
  };
  run.TapObject(field);
  run.Type("ДxОМ");
  EXPECT_EQ(input->text(), "ДОМ");
  input->SelectAll();
  run.Type("xx");  // nothing taken: the selection stays
  EXPECT_EQ(input->text(), "ДОМ");
  EXPECT_TRUE(input->isSelected());
}

// Case is kept, and punctuation keys that carry a Russian letter are mapped as well: the semicolon
// gives ж and the comma gives б. Russian letters, digits and spaces pass unchanged.
TEST(PhysicalKeyboard, LatinKeysTypeTheRussianLetterOnTheSameKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"rjn", "кот"}, {"RJN", "КОТ"}, {"`;br", "ёжик"}, {"[kt,", "хлеб"}, {"кот", "кот"}, {"a1 b", "ф1 и"},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(LatinToRussianLayout(typed), expected) << typed;
}

TEST(BackKey, RaisesTheEventAndIsSeenDuringThatFrameOnly) {
  // Adds the flag as 0 or 1 in every Update, so seen is the number of frames in which the key was
  // reported.
  struct Watcher : Component {
    int seen = 0;
    void Update() override { seen += Engine::Get().input().backPressed(); }
  };
  Engine eng;
  HeadlessBackend run(eng);
  auto* w = GameObject::Create("BackAI")->AddComponent<Watcher>();
  int events = 0;
  eng.input().OnBackPressed.Subscribe([&] { ++events; });
  run.Frames(1);
  run.Key("escape");
  // The extra frames would raise the count if the flag stayed up after its own frame.
  run.Frames(3);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(w->seen, 1);
}

}  // namespace
