/*
 * Types a title and then a subtitle into two text fields, one character at a time, once the player
 * database reports a non-zero calendar state. TryToWriteCalendarText raises textIsBeingWritten
 * before it starts Write, and a call that finds the flag raised starts no second task. Write
 * lowers it at the end.
 */
#include "daily/calendar_text.h"

#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "platform/text.h"

namespace rebus {

engine::Task TypeCharacters(engine::TextMesh* field, std::string text, float perCharacter) {
  // Character i shows at start + (i + 1) × perCharacter, however the frames fall.
  const double start = engine::Time::time();
  int shown = 0;
  for (char32_t letter : platform::ToCodePoints(text)) {
    const double due = start + perCharacter * ++shown;
    // The 1e-9 slack absorbs rounding in the double sum. At 0.03 s per character the third is due
    // at start + 0.09.
    co_await engine::WaitUntil([due] { return engine::Time::time() >= due - 1e-9; });
    if (field) field->text += platform::FromCodePoint(letter);
  }
}

void CalendarText::Awake() {
  if (!playerDB) playerDB = engine::FindObjectOfType<NewModePlayerDatabase>(true);
}

void CalendarText::OnDisable() {
  textIsBeingWritten = false;
}

void CalendarText::TryToWriteCalendarText() {
  if (!playerDB || playerDB->GetCalendarBrainState() == 0) return;
  // The state becomes 2 even when nothing is typed now, since the checks for running text and a
  // disabled component come afterwards.
  playerDB->SetCalendarBrainState(2);
  if (textIsBeingWritten || !isActiveAndEnabled()) return;
  textIsBeingWritten = true;
  StartTask(Write());
}

engine::Task CalendarText::Write() {
  if (firstText) firstText->text.clear();
  if (secondText) secondText->text.clear();
  co_await TypeCharacters(firstText, kTitle, typingSpeed);
  co_await TypeCharacters(secondText, kSubtitle, typingSpeed);
  textIsBeingWritten = false;
}

void CalendarText::CloseCalendarText() {
  StopAllTasks();
  textIsBeingWritten = false;
  if (firstText) firstText->text.clear();
  if (secondText) secondText->text.clear();
}

}  // namespace rebus
