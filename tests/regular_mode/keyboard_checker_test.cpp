/*
 * Checks that closing the on-screen keyboard submits the typed answer through the hook that
 * belongs to the active scene. A test builds a small scene with LoadScene, drives the field with
 * TypeAndClose, and reads the outcome from the checks vector and the captured log. LoadScene must
 * run first, because it is what sets the input, label and checker pointers the other steps use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/log.h"
#include "regular_mode/keyboard_checker.h"

namespace rebus {
namespace {

using engine::GameObject;
using engine::SceneManager;

// A scene of the given build index with an answer field ("InputText" label) and a KeyboardChecker whose
// three hooks record which check ran.
class KeyboardCheckerTest : public ::testing::Test {
 protected:
  void LoadScene(int buildIndex) {
    SceneManager::Register(buildIndex, "Scene" + std::to_string(buildIndex), [this] {
      GameObject* field = GameObject::Create("TextInput");
      label = GameObject::Create("InputText", field)->AddComponent<engine::TextMesh>();
      input = field->AddComponent<engine::TextInput>();
      input->label = label;
      checker = GameObject::Create("KeyboardChecker")->AddComponent<KeyboardChecker>();
      checker->SetTextInput(input);
      checker->regularCheck = [this] { checks.push_back("regular"); };
      checker->boxCheck = [this] { checks.push_back("box"); };
      checker->dailyCheck = [this] { checks.push_back("daily"); };
    });
    SceneManager::LoadSceneNow(buildIndex);
    // Discards what loading logged, so CountLines later sees the lines written after this point.
    platform::TakeCapturedLog();
  }

  // Focuses the field, types the text and presses Enter.
  void TypeAndClose(const std::string& text) {
    input->Focus();
    if (!text.empty()) h.Type(text);
    h.Key("enter");
  }

  // Takes the captured log while counting, so a second call does not see the same lines again.
  static int CountLines(const std::string& wanted) {
    int n = 0;
    for (const std::string& line : platform::TakeCapturedLog()) n += line == wanted;
    return n;
  }

  engine::Engine e;
  engine::HeadlessBackend h{e};
  engine::TextInput* input = nullptr;
  engine::TextMesh* label = nullptr;
  KeyboardChecker* checker = nullptr;
  std::vector<std::string> checks;
};

TEST_F(KeyboardCheckerTest, ClosingTheKeyboardRunsTheCheckOfTheActiveScene) {
  struct Case {
    int scene;
    std::vector<std::string> expected;
  };
  // Scenes 1 and 0 have no hook to run, yet the log line is still expected there, so the close
  // itself is noticed in every scene tested.
  for (const Case& c :
       {Case{2, {"regular"}}, Case{3, {"box"}}, Case{4, {"daily"}}, Case{1, {}}, Case{0, {}}}) {
    checks.clear();
    LoadScene(c.scene);
    TypeAndClose("кот");
    EXPECT_EQ(checks, c.expected) << "scene " << c.scene;
    EXPECT_EQ(CountLines("keyboard disappeared"), 1) << "scene " << c.scene;
    EXPECT_FALSE(input->isFocused());
  }
}

TEST_F(KeyboardCheckerTest, AnEmptyFieldDoesNotSubmit) {
  LoadScene(3);
  TypeAndClose("");
  EXPECT_TRUE(checks.empty());
  EXPECT_EQ(CountLines("keyboard disappeared"), 0);
  // The same checker must still submit afterwards; the empty close does not switch it off.
  TypeAndClose("ёлка");
  EXPECT_EQ(checks, std::vector<std::string>{"box"});
}

TEST_F(KeyboardCheckerTest, ListensOnlyWhileEnabled) {
  LoadScene(2);
  checker->SetEnabled(false);
  TypeAndClose("кот");
  EXPECT_TRUE(checks.empty());
  checker->SetEnabled(true);
  TypeAndClose("кот");
  // Exactly one entry also rules out a second subscription left behind by disabling and
  // re-enabling.
  EXPECT_EQ(checks.size(), 1u);
  checker->gameObject().SetActive(false);
  TypeAndClose("кот");
  EXPECT_EQ(checks.size(), 1u);
}

TEST_F(KeyboardCheckerTest, FollowsANewAnswerField) {
  LoadScene(2);
  engine::TextInput* old = input;
  GameObject* field = GameObject::Create("TextInput2");
  auto* newLabel = GameObject::Create("InputText", field)->AddComponent<engine::TextMesh>();
  auto* fresh = field->AddComponent<engine::TextInput>();
  fresh->label = newLabel;
  checker->SetTextInput(fresh);

  // TypeAndClose works on whatever input points to, so this picks the replaced field, which must
  // no longer submit.
  input = old;
  TypeAndClose("кот");
  EXPECT_TRUE(checks.empty());
  input = fresh;
  TypeAndClose("кот");
  EXPECT_EQ(checks, std::vector<std::string>{"regular"});
}

}  // namespace
}  // namespace rebus
