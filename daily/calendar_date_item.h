#pragma once

#include <array>
#include <string>

#include "daily/daily_date.h"
#include "daily/rebus_solution_types.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

class BrainAnimationHelper;
class CalendarController;

// One day cell of the calendar: its date, its state from the server's reply, and how it looks; a tap on a
// day that can be chosen makes it the chosen one.
class CalendarDateItem : public engine::Component {
 public:
  // The cell's date as "yyyy-MM-dd".
  std::string realDate;
  // realDate read as a date; the server's date.
  daily::Date btnDayNumber;
  daily::Date serverDay;
  // The day's state.
  rebusSolutionTypes solutionType = rebusSolutionTypes::MISSED;
  // The cell's date is later than the server's date.
  bool isDateIsBigger = false;
  // The cell is the chosen one.
  bool isChecked = false;
  // The day number.
  engine::TextMesh* dayText = nullptr;
  // The frame of a chosen unsolved day; the state icon of a solved or tried day.
  engine::SpriteRenderer* activeSprite = nullptr;
  engine::SpriteRenderer* doneMissedSprite = nullptr;
  // The mark of the server's date (today), shown on that cell only.
  engine::GameObject* todayMark = nullptr;
  // A glyph that names the day's state beside its colour (solved, tried, missed, waiting), or nullptr.
  engine::TextMesh* stateMark = nullptr;
  // The glyphs by solutionType; a missed day shows its glyph only when it can still be played.
  std::array<std::string, 4> stateMarks{"✎", "✓", "✗", "★"};
  // Their colours, by solutionType.
  std::array<engine::Color, 4> stateMarkColors{
      engine::Color::FromBytes(214, 105, 10), engine::Color::FromBytes(96, 178, 40),
      engine::Color::FromBytes(168, 150, 132), engine::Color::FromBytes(142, 98, 214)};
  // Sprite names of the state icons, by solutionType.
  std::array<std::string, 4> spriteNames{"calendar_tried", "calendar_done", "calendar_missed",
                                         "calendar_idle"};
  // Receives the chosen day's state and date.
  BrainAnimationHelper* animationHelper = nullptr;
  // The calendar the cell belongs to (set when the grid is made).
  CalendarController* calendar = nullptr;

  // Icons of a chosen day.
  static constexpr char kChosenTried[] = "active_not_guess_lvl_Asset 66";
  static constexpr char kChosenDone[] = "active_guess_lvl_Asset 67";
  static constexpr char kChosenFrame[] = "active_lvl_Asset 63";

  // Reads realDate and colours the number by the server's date.
  void ResetDay();
  // Compares the cell's date with the server's date and colours the number.
  void CheckIfDateMoreThanNow();
  // The date is before 29 April 2021.
  bool CheckIfIsAprilFirstDates() const;
  // The cell's button: chooses the day unless it cannot be chosen.
  void OnDateItemClick();
  // Unselects the cell.
  void ButtonUnclick();
  // Shows the state icon (nothing for MISSED).
  void SetSolutionIcon();
  // The cell can be chosen (not after the server's or the device's date, not before 29 April 2021).
  bool CanBeChosen() const;

 protected:
  void Awake() override;

 private:
  void ShowStateMark();
};

}  // namespace rebus
