#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/progress_records.h"
#include "daily/daily_date.h"
#include "engine/component.h"
#include "engine/event.h"
#include "server/server_records.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class BrainAnimationHelper;
class CalendarDateItem;
class ConnectionLostDaily;
class GameControllerDailyRebus;
class NewModePlayerDatabase;
class ServerController;

// The month view of past daily rebuses: a 6 × 7 grid made from one template cell, each day's state from
// the server's calendar reply, month navigation between April 2021 and the current month, and the Play
// button that opens the chosen day's rebus.
class CalendarController : public engine::Component {
 public:
  // The template cell (top left); its copies go under its parent.
  CalendarDateItem* _item = nullptr;
  // The template that makes a cell (the scene makes the top-left one from it too).
  std::string cellTemplate = "CalendarDateItem";
  // The template followed by its 41 copies "Item1" … "Item41".
  std::vector<CalendarDateItem*> _dateItems;
  // Number of cells: 6 rows of 7.
  static constexpr int _totalDateNum = 42;
  // Distance between cells, in the template parent's units: right per column, down per row.
  float columnStep = 46.f;
  float rowStep = 47.f;
  // A date inside the month shown; starts at the device's date.
  daily::Date _dateTime = daily::DeviceToday();
  // The device's date when the calendar started.
  daily::Date loginDateTime = _dateTime;
  // The live calendar.
  static CalendarController* _calendarInstance;
  // The day-of-month text of the chosen cell ("7"), or none.
  std::optional<std::string> currentChoosenDate;
  // The last calendar reply for the month shown.
  RebusCalendar rebusCalendar;
  // The server's date, taken from the server client.
  std::optional<DayToday> todayDay;
  // The hint record of the rebus being opened.
  DailyModeHint currentSave;
  // The month-and-year title.
  engine::TextMesh* yearText = nullptr;
  // Month navigation buttons, the Play button, the calendar panel.
  engine::GameObject* monthPrevBtn = nullptr;
  engine::GameObject* monthNextBtn = nullptr;
  engine::GameObject* btnOfPlay = nullptr;
  engine::GameObject* _calendarPanel = nullptr;
  // The brain's speaking animation ("Calendar_brain_Say") and its speech.
  engine::Animator* brainAnimation = nullptr;
  BrainAnimationHelper* calendarTextHelper = nullptr;
  // References (found when unset).
  ServerController* serverController = nullptr;
  GameControllerDailyRebus* gameControllerDailyRebus = nullptr;
  NewModePlayerDatabase* playerDB = nullptr;
  ConnectionLostDaily* connectionLost = nullptr;

  // Raised with the date when a chosen day's rebus is opened.
  engine::Event<const std::string&> OnOpenDailyRebusByDate;

  // Builds the shown month in the grid (the grid itself first, when it is not made yet).
  void CreateCalendar();
  // Applies the last reply's states to the cells.
  void SetStatusOfItems();
  // Month and year navigation; months ask the server, years only rebuild.
  void MonthPrev();
  void MonthNext();
  void YearPrev();
  void YearNext();
  // The Play button: opens the chosen day's rebus.
  void OnDateItemClick();
  // Forgets the chosen day and lets the daily controller show the calendar.
  void onBack();
  // Shows or hides the calendar panel.
  void ShowCalendar(bool target);
  // Shows the daily connection-lost panel.
  void ConnectionLost();
  // Plays "Calendar_brain_Say" and lets the brain speak.
  void BrainAnimationControl();
  void ActivateNextMonthBTN(bool activate);
  void ActivatePrevMonthBTN(bool activate);
  // Asks the server for the calendar of the shown month and year.
  void RequestShownMonth();
  // A cell was chosen: every other cell is unselected and the day remembered.
  void OnCellChosen(CalendarDateItem& cell);
  // The server's date as a date: the server client's, or the device's until it is known.
  daily::Date ServerDay() const;
  // The grid exists.
  bool gridBuilt() const { return !_dateItems.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void FindReferences();
  void BuildGrid();
  void MoveMonth(int months, bool askServer);
  void OnCalendarReply(const RebusCalendar& calendar, int month, int year);
  engine::Event<const RebusCalendar&, int, int>::Id replySubscription_ = 0;
};

}  // namespace rebus
