// The on-screen keyboard on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/scene_manager.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

// Drives the on-screen keyboard with simulated touches and checks the text field that receives its
// letters. The fixture builds a camera, a touchable field with a label, and the installed
// keyboard. A tap on the field gives it the focus and shows the keyboard; further taps on keys
// edit the text, which the tests read back from the field. The close handler records how often the
// field closed and with which text, so a test can tell one submit from two.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    field = GameObject::Create("TextBoxStart");
    field->transform().SetLocalPosition({0, 2, 0});
    field->AddComponent<BoxCollider>(Vec3(4, 1, 0.2f));
    GameObject* label = GameObject::Create("InputText", field);
    input = field->AddComponent<TextInput>();
    input->label = label->AddComponent<TextMesh>();
    // The text is copied at the moment of closing, so a test compares what was submitted, not what
    // the field holds afterwards.
    input->OnKeyboardClosed.Subscribe([this] {
      ++closed;
      closedWith = input->text();
    });
    keyboard = InstallOnscreenKeyboard();
    run.Frames(1);
  }
  // Taps a key by its label; returns what the touch hit.
  GameObject* TapKey(const std::string& label) {
    // EXPECT_NE reports a missing key but lets the test go on, and ASSERT_NE cannot be used in a
    // function that returns a value. The null check below therefore keeps a null key away from
    // TapObject.
    GameObject* key = keyboard->FindKey(label);
    EXPECT_NE(key, nullptr) << label;
    return key ? run.TapObject(key) : nullptr;
  }
  // Declared before the backend, which is constructed with a reference to it; destruction runs in
  // reverse, so the backend goes first.
  Engine eng;
  HeadlessBackend run{eng};
  GameObject* field = nullptr;
  TextInput* input = nullptr;
  OnscreenKeyboard* keyboard = nullptr;
  int closed = 0;
  std::string closedWith;
};

TEST_F(Keyboard, FocusShowsItKeysTypeAndDoneSubmits) {
  EXPECT_FALSE(keyboard->isShown());
  run.TapObject(field);
  ASSERT_TRUE(input->isFocused());
  EXPECT_TRUE(keyboard->isShown());

  // Comparing the hit object with the key proves that the touch landed on the key itself and not
  // on the panel around it.
  for (const char* letter : {"К", "О", "Т", "Ы"}) EXPECT_EQ(TapKey(letter), keyboard->FindKey(letter));
  EXPECT_EQ(input->text(), "КОТЫ");
  EXPECT_EQ(input->label->text, "КОТЫ");
  // In UTF-8 the four letters take 8 bytes, and a correct backspace leaves 6. Dropping a single
  // byte would leave half a letter at the end.
  TapKey(OnscreenKeyboard::kBackspaceLabel);
  EXPECT_EQ(input->text(), "КОТ") << "one letter (two bytes) deleted";
  EXPECT_EQ(closed, 0);

  TapKey(OnscreenKeyboard::kDoneLabel);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(closedWith, "КОТ");
  EXPECT_FALSE(input->isFocused());
  EXPECT_FALSE(keyboard->isShown());
  // More frames after the submit must neither bring the keyboard back nor fire the close event
  // again.
  run.Frames(2);
  EXPECT_FALSE(keyboard->isShown());
  EXPECT_EQ(closed, 1);
}

TEST_F(Keyboard, EveryLetterKeyTypesItsLetter) {
  run.TapObject(field);
  std::string expected;
  for (const auto& row : OnscreenKeyboard::Rows()) {
    for (const std::string& letter : row) {
      TapKey(letter);
      expected += letter;
    }
  }
  // The expected text comes from the same rows that were tapped, so this checks typing only; the
  // literal below pins the layout itself, 12 + 11 + 10 = 33 letters.
  EXPECT_EQ(input->text(), expected);
  EXPECT_EQ(expected, "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
}

TEST_F(Keyboard, LiesAlongTheBottomAndCoversWhatIsBelow) {
  // A game button under the keyboard's area.
  GameObject* below = GameObject::Create("BottomButton");
  // The button reaches from x -3.6 to 3.6 and up to y -5.2, so a tap at x -3.3 on the done key's
  // height, below -5.3, would press it if the panel were not in front.
  below->transform().SetLocalPosition({0, -5.8f, 0});
  below->AddComponent<BoxCollider>(Vec3(7.2f, 1.2f, 0.2f));
  int pressed = 0;
  below->AddComponent<Button>()->onClick.Subscribe([&] { ++pressed; });

  run.TapObject(field);
  const Vec3 done = keyboard->FindKey(OnscreenKeyboard::kDoneLabel)->transform().position();
  const Vec3 top = keyboard->FindKey("Й")->transform().position();
  EXPECT_LT(done.y, -5.3f);
  EXPECT_GT(top.y, done.y);
  EXPECT_LT(top.y, -2.5f) << "the keyboard leaves the upper screen free";
  // Left and right of the done key is the panel: the tap stops there.
  EXPECT_EQ(run.TapWorld(-3.3f, done.y), keyboard->panel());
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(input->text(), "");

  input->Blur();
  run.Frames(1);
  EXPECT_FALSE(keyboard->isShown());
  // The same point as before now reaches the button, which shows that the first tap was stopped by
  // the panel and did not simply miss.
  run.TapWorld(-3.3f, done.y);
  EXPECT_EQ(pressed, 1) << "a hidden keyboard takes no touches";
}

TEST_F(Keyboard, HidesWhenTheFieldGoesAwayAndServesTheNextScene) {
  run.TapObject(field);
  EXPECT_TRUE(keyboard->isShown());
  field->SetActive(false);  // the field loses the focus
  run.Frames(1);
  EXPECT_FALSE(keyboard->isShown());
  TapKey("А");  // nothing to type into: the key is hidden, nothing breaks

  SceneManager::Register(1, "Next", [this] {
    GameObject* f = GameObject::Create("Answer");
    f->AddComponent<BoxCollider>(Vec3(2, 1, 0.2f));
    f->AddComponent<TextInput>();
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow(1));
  EXPECT_EQ(InstallOnscreenKeyboard(), keyboard) << "one keyboard, kept across scenes";
  run.Frames(1);
  // The fixture's field and input belong to the first scene, so after the load the new field is
  // looked up by name.
  GameObject* next = FindObject("Answer");
  ASSERT_NE(next, nullptr);
  run.TapObject(next);
  EXPECT_TRUE(keyboard->isShown());
  TapKey("Ё");
  EXPECT_EQ(next->GetComponent<TextInput>()->text(), "Ё");
}

TEST_F(Keyboard, PhysicalEnterAlsoHidesIt) {
  run.TapObject(field);
  // Lower case, unlike the capitals on the letter keys, so this text comes from the simulated
  // typing and not from key taps.
  run.Type("дом");
  run.Key("enter");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(closedWith, "дом");
  EXPECT_FALSE(keyboard->isShown());
}

}  // namespace
