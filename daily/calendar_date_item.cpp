/*
 * Draws one day cell and handles taps on it. The calendar sets realDate and calls ResetDay, later
 * assigns solutionType, and redraws through SetSolutionIcon or ButtonUnclick. A tap on a day that
 * can be chosen passes its state and date to the speech helper, switches the cell to its chosen
 * look and then tells the calendar, which unselects the others. The drawing depends on serverDay,
 * solutionType and isChecked, so these must be current before the mark is redrawn.
 */
#include "daily/calendar_date_item.h"

#include "daily/brain_animation_helper.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_layout.h"
#include "daily/daily_scene.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace rebus {

using daily::Show;

namespace {
void ShowSprite(engine::SpriteRenderer* sprite, bool shown) {
  if (sprite) Show(&sprite->gameObject(), shown);
}
void SetNumberColor(engine::TextMesh* text, engine::Color color) {
  if (text) text->color = color;
}
}  // namespace

void CalendarDateItem::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The handler holds a weak reference, so a click that arrives after the cell is gone does
    // nothing.
    engine::Weak<CalendarDateItem> self(this);
    button->onClick.Subscribe([self] {
      if (auto* cell = self.Get()) cell->OnDateItemClick();
    });
  }
}

void CalendarDateItem::ResetDay() {
  // Text that does not parse leaves the previous date in place.
  if (auto date = daily::ParseDate(realDate)) btnDayNumber = *date;
  // Refreshes serverDay, which the state mark drawn next relies on.
  CheckIfDateMoreThanNow();
  ShowStateMark();
}

void CalendarDateItem::ShowStateMark() {
  if (!stateMark) return;
  const bool missed = solutionType == rebusSolutionTypes::MISSED;
  // A missed day is marked only where it could have been played: not today, not ahead, not before the first.
  const bool shown = !missed || (CanBeChosen() && btnDayNumber != serverDay);
  Show(&stateMark->gameObject(), shown);
  // The state's numeric value indexes the four-entry arrays, so a new or reordered state needs all
  // of them changed together.
  stateMark->text = stateMarks[static_cast<size_t>(solutionType)];
  // On the chosen frame of a missed day the mark is white like the number.
  stateMark->color =
      missed && isChecked ? engine::Color::White() : stateMarkColors[static_cast<size_t>(solutionType)];
}

void CalendarDateItem::CheckIfDateMoreThanNow() {
  serverDay = calendar ? calendar->ServerDay() : daily::DeviceToday();
  isDateIsBigger = btnDayNumber > serverDay;
  SetNumberColor(dayText, isDateIsBigger || CheckIfIsAprilFirstDates() ? daily::kUnchoosableDayColor
                                                                       : daily::kChoosableDayColor);
  Show(todayMark, btnDayNumber == serverDay);
}

bool CalendarDateItem::CheckIfIsAprilFirstDates() const {
  return btnDayNumber < daily::kFirstDailyDate;
}

bool CalendarDateItem::CanBeChosen() const {
  return daily::CanChooseDay(btnDayNumber, serverDay, daily::DeviceToday());
}

void CalendarDateItem::SetSolutionIcon() {
  ShowStateMark();
  // A missed day has no icon; ButtonUnclick and OnDateItemClick draw its look instead.
  if (solutionType == rebusSolutionTypes::MISSED) return;
  SetNumberColor(dayText, engine::Color::White());
  // The frame and the icon are alternatives, so the frame is hidden before the icon is shown.
  ShowSprite(activeSprite, false);
  if (doneMissedSprite) {
    doneMissedSprite->sprite = spriteNames[static_cast<size_t>(solutionType)];
    ShowSprite(doneMissedSprite, true);
  }
}

void CalendarDateItem::ButtonUnclick() {
  switch (solutionType) {
    case rebusSolutionTypes::TRIED:
    case rebusSolutionTypes::DONE:
      // Also puts the ordinary icon back in place of the chosen one set by a tap.
      SetSolutionIcon();
      break;
    case rebusSolutionTypes::MISSED:
      CheckIfDateMoreThanNow();
      ShowSprite(activeSprite, false);
      ShowSprite(doneMissedSprite, false);
      break;
    case rebusSolutionTypes::Idle:
      break;
  }
  // Cleared before the mark is drawn again, since a missed day's mark stays white while this is
  // set.
  isChecked = false;
  ShowStateMark();
}

void CalendarDateItem::OnDateItemClick() {
  // Read again at the tap, because the server's day may have changed since the cell was drawn.
  serverDay = calendar ? calendar->ServerDay() : daily::DeviceToday();
  if (!CanBeChosen()) return;
  if (animationHelper) {
    animationHelper->solutionTypes = solutionType;
    animationHelper->clickedItemDate = realDate;
  }
  switch (solutionType) {
    case rebusSolutionTypes::TRIED:
      platform::Log("TRIED");
      if (doneMissedSprite) doneMissedSprite->sprite = kChosenTried;
      break;
    case rebusSolutionTypes::DONE:
      platform::Log("DONE");
      if (doneMissedSprite) doneMissedSprite->sprite = kChosenDone;
      break;
    case rebusSolutionTypes::MISSED:
      platform::Log("MISSED");
      SetNumberColor(dayText, engine::Color::White());
      if (activeSprite) {
        activeSprite->sprite = kChosenFrame;
        ShowSprite(activeSprite, true);
      }
      break;
    case rebusSolutionTypes::Idle:
      break;
  }
  isChecked = true;
  ShowStateMark();
  // Comes last: the calendar starts the speech at once, using the state and date passed above.
  if (calendar) calendar->OnCellChosen(*this);
}

}  // namespace rebus
