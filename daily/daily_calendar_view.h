#pragma once

// The objects of the calendar screen, laid out with the UI kit: the introductory text, the month title
// with its buttons, the weekday row, the 6 × 7 grid made from the day-cell template, the legend of the
// day states, the brain's speech and the Play button.

#include "shell/ui/widgets.h"

namespace rebus {
class CalendarDateItem;
}

namespace rebus::daily {

// The calendar screen "CalendarScreen".
struct CalendarView {
  engine::GameObject* screen = nullptr;
  engine::GameObject* panel = nullptr;    // "CalendarPanel", the grid's card
  CalendarDateItem* firstCell = nullptr;  // the top-left cell, made from the template
  float columnStep = 0;                   // cell pitch in the grid's own units
  float rowStep = 0;
  ui::Label yearText;
  ui::ButtonParts monthPrev;
  ui::ButtonParts monthNext;
  ui::ButtonParts play;
  ui::Label chooseHint;                 // shown while no day is chosen
  engine::GameObject* brain = nullptr;  // "Brain", with the speech "BrainText"
  ui::Label brainText;
  engine::GameObject* intro = nullptr;  // "CalendarText", with "Title" and "Subtitle"
  ui::Label introTitle;
  ui::Label introSubtitle;
};

// Registers the day-cell template "CalendarDateItem" (once per run).
void RegisterCalendarCellTemplate();

// Builds the calendar screen under `parent`.
CalendarView BuildCalendarView(engine::GameObject* parent);

}  // namespace rebus::daily
