/*
 * Types out a phrase about the chosen calendar day and keeps the percentages quoted for missed
 * days. A caller first sets solutionTypes and clickedItemDate, then calls BrainSayFunction, which
 * picks a phrase and hands it to the Type task. Percentages live both in the lists behind
 * `percentage` and in a map that is filled on enable and emptied on disable. Disabling the
 * component or calling CloseAllTexts stops the typing and blanks the text.
 */
#include "daily/brain_animation_helper.h"

#include "daily/calendar_text.h"
#include "daily/daily_scene.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "platform/log.h"

namespace rebus {

void BrainAnimationHelper::Awake() {
  // Falls back to the component's own lists, because later code dereferences `percentage` without
  // checking it.
  if (!percentage) percentage = &ownPercentage_;
  if (!calendarText && calendarTextObject) calendarText = calendarTextObject->GetComponent<CalendarText>();
}

void BrainAnimationHelper::OnEnable() {
  daily::Show(calendarTextObject, true);
  daily::SetText(brainText, "");
  completionPercentage.clear();
  if (calendarText && !calendarText->textIsBeingWritten) calendarText->TryToWriteCalendarText();
  // Only complete pairs are read, so lists of unequal length are fine; a repeated date takes its
  // last value.
  const size_t pairs = std::min(percentage->keys.size(), percentage->values.size());
  for (size_t i = 0; i < pairs; ++i) completionPercentage[percentage->keys[i]] = percentage->values[i];
}

void BrainAnimationHelper::OnDisable() {
  isTyping = false;
  CloseAllTexts();
  completionPercentage.clear();
  daily::Show(calendarTextObject, false);
}

void BrainAnimationHelper::CloseAllTexts() {
  StopAllTasks();
  // A stopped Type task never reaches its own reset, so the flag is cleared here.
  isTyping = false;
  daily::SetText(brainText, "");
  if (calendarText) calendarText->CloseCalendarText();
}

std::string BrainAnimationHelper::ReplaceNumbers(const std::string& phrase, int value) {
  auto digit = [&phrase](size_t i) { return i < phrase.size() && phrase[i] >= '0' && phrase[i] <= '9'; };
  const std::string number = std::to_string(value);
  std::string out;
  size_t i = 0;
  while (i < phrase.size()) {
    // A number: digits with an optional point and decimals, or a point followed by digits.
    size_t end = i;
    while (digit(end)) ++end;
    // A point counts only when a digit follows: with value 12, "35.5%" becomes "12%", while "35."
    // becomes "12." and keeps its full stop.
    if (end < phrase.size() && phrase[end] == '.' && digit(end + 1)) {
      ++end;
      while (digit(end)) ++end;
    }
    if (end > i) {
      out += number;
      i = end;
    } else {
      out += phrase[i++];
    }
  }
  return out;
}

int BrainAnimationHelper::SelectNumberToDisplay(const std::string& clickedDate) {
  if (auto it = completionPercentage.find(clickedDate); it != completionPercentage.end()) return it->second;
  const int value = engine::Engine::Get().random().Range(0, 60);
  // Stored in the map and in the lists: the map is emptied on disable, and the next OnEnable
  // restores the number from the lists, so a date keeps its percentage.
  completionPercentage[clickedDate] = value;
  percentage->keys.push_back(clickedDate);
  percentage->values.push_back(value);
  return value;
}

void BrainAnimationHelper::BrainSayFunction() {
  daily::Show(calendarTextObject, false);
  auto pick = [](const std::vector<std::string>& list) {
    return list.empty() ? std::string()
                        : list[static_cast<size_t>(
                              engine::Engine::Get().random().Range(0, static_cast<int>(list.size())))];
  };
  switch (solutionTypes) {
    case rebusSolutionTypes::TRIED:
      brainWords = pick(TriyedRebusWords);
      break;
    case rebusSolutionTypes::DONE:
      brainWords = pick(DoneRebusWords);
      break;
    case rebusSolutionTypes::MISSED:
      brainWords = ReplaceNumbers(pick(NotDoneRebusWords), SelectNumberToDisplay(clickedItemDate));
      break;
    case rebusSolutionTypes::Idle:
      // Idle picks nothing, so the previous brainWords is typed again.
      break;
  }
  if (!isActiveAndEnabled()) return;
  // A phrase still being typed gives way to the newly chosen day's.
  StopAllTasks();
  isTyping = true;
  StartTask(Type(brainWords));
}

// The phrase is taken by value so that the suspended task owns its text even if brainWords changes
// meanwhile.
engine::Task BrainAnimationHelper::Type(std::string phrase) {
  platform::Log("brain say");
  daily::SetText(brainText, "");
  co_await TypeCharacters(brainText, std::move(phrase), typingSpeed);
  isTyping = false;
}

}  // namespace rebus
