#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class TextInput;
}  // namespace engine

namespace PictavoNewMode {

class LevelToLoad;

// Tells whether a typed text solves a rebus whose answer is `answer` (the scene sets the game's own
// box-mode answer check).
using AnswerCheck = std::function<bool(std::string_view typed, const std::string& answer)>;

// The test-solve of the open rebus: the answer field's submit.
class TextVerifier : public engine::Component {
 public:
  // The rebus view that holds the open rebus and the answer field.
  engine::Weak<LevelToLoad> levelToLoad;
  // The answer check; unset, every answer fails.
  AnswerCheck answerCheck;
  // The status line of the screen (says how the test-solve went).
  engine::Weak<AuthoringStatus> status;

  // Checks the answer field's text against the open rebus's answer: a pass marks the rebus completed and
  // closes it, a failure empties the field.
  void VerifyInputText();

 protected:
  // Submitting the answer field (Enter/Done) verifies while this is enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Weak<engine::TextInput> subscribed_;
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace PictavoNewMode
