/*
 * Runs the test-solve when the answer field's keyboard closes: the typed text goes through
 * answerCheck with the open rebus's answer, and the outcome goes to the log and the status line.
 * The subscription lasts from OnEnable to OnDisable.
 */
#include "authoring/text_verifier.h"

#include <fmt/format.h>

#include "authoring/level_to_load.h"
#include "engine/text_input.h"
#include "platform/log.h"

namespace PictavoNewMode {
namespace {

engine::TextInput* AnswerField(const engine::Weak<LevelToLoad>& view) {
  LevelToLoad* level = view.Get();
  engine::GameObject* area = level ? level->inputArea.Get() : nullptr;
  return area ? area->GetComponentInChildren<engine::TextInput>(true) : nullptr;
}

}  // namespace

void TextVerifier::OnEnable() {
  // With no field found, nothing is subscribed until the component is enabled again.
  if (engine::TextInput* field = AnswerField(levelToLoad)) {
    subscription_ = field->OnKeyboardClosed.Subscribe([this] { VerifyInputText(); });
    subscribed_ = field;
  }
}

void TextVerifier::OnDisable() {
  // Uses the remembered field because the id belongs to it; a new lookup could give another field
  // if levelToLoad has changed.
  if (engine::TextInput* field = subscribed_.Get()) field->OnKeyboardClosed.Unsubscribe(subscription_);
  subscribed_.Reset();
}

void TextVerifier::VerifyInputText() {
  LevelToLoad* view = levelToLoad.Get();
  engine::TextInput* field = AnswerField(levelToLoad);
  if (!view || !view->currentLevel || !field) {
    platform::Log("Select existing box and rebus");
    ShowStatus(status, "Сначала откройте коробку и ребус");
    return;
  }
  LevelRef level = view->currentLevel;
  if (!HasAnswer(*level)) {
    platform::Log("Fill level SO correct answer");
    ShowStatus(status, "У ребуса нет ответа: сначала задайте его");
    return;
  }
  const std::string typed = field->text();
  // Calling an empty std::function throws, so an unset check is caught here and takes the failure
  // path.
  if (answerCheck && answerCheck(typed, *level->rightAnswer)) {
    platform::Log("LevelPassed");
    level->isCompleted = true;
    ShowStatus(status, fmt::format("Верно: «{}» решает ребус {}", typed, level->inBoxOrder));
    view->CloseLevel();
    field->SetText("");
    return;
  }
  if (!answerCheck) platform::Log("No answer check is set");
  platform::Log("incorrect answer");
  ShowStatus(status, fmt::format("Неверно: «{}» не ответ ребуса {}", typed, level->inBoxOrder));
  field->SetText("");
}

}  // namespace PictavoNewMode
