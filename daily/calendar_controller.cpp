/*
 * Runs the calendar's month view, from building the cell grid to opening the chosen day's rebus.
 * Navigation changes _dateTime, the month shown; CreateCalendar then lays that month out over a
 * grid that is built once and reused, and SetStatusOfItems paints the states held in
 * rebusCalendar. Server replies arrive later through a subscription held while the component is
 * enabled, and count only if they match the month shown. A tapped cell reports to OnCellChosen,
 * which remembers the day in currentChoosenDate; the Play button's visibility and OnDateItemClick
 * both depend on it.
 */
#include "daily/calendar_controller.h"

#include <fmt/format.h>

#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "daily/brain_animation_helper.h"
#include "daily/calendar_date_item.h"
#include "daily/calendar_layout.h"
#include "daily/connection_lost_daily.h"
#include "daily/daily_scene.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/animator.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "server/server_controller.h"

namespace rebus {

CalendarController* CalendarController::_calendarInstance = nullptr;

using daily::Show;

void CalendarController::Awake() {
  _calendarInstance = this;
  FindReferences();
}

// Fills only the references that are still unset, so it can be called again later to retry. The
// server client held by PlayerInfo is preferred to one found by search.
void CalendarController::FindReferences() {
  if (!serverController) {
    if (auto* info = engine::FindObjectOfType<PlayerInfo>(true)) serverController = info->serverController;
  }
  if (!serverController) serverController = engine::FindObjectOfType<ServerController>(true);
  if (!playerDB) playerDB = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  if (!gameControllerDailyRebus)
    gameControllerDailyRebus = engine::FindObjectOfType<GameControllerDailyRebus>(true);
  if (!connectionLost) connectionLost = engine::FindObjectOfType<ConnectionLostDaily>(true);
}

void CalendarController::OnDestroy() {
  // Another calendar may have taken the static pointer since, so it is cleared only while it still
  // points here.
  if (_calendarInstance == this) _calendarInstance = nullptr;
}

void CalendarController::OnEnable() {
  // A zero id means not subscribed; the check prevents a second subscription that would handle
  // each reply twice.
  if (serverController && !replySubscription_) {
    engine::Weak<CalendarController> self(this);
    replySubscription_ = serverController->OnCalendarReply.Subscribe(
        [self](const RebusCalendar& calendar, int month, int year) {
          if (auto* c = self.Get()) c->OnCalendarReply(calendar, month, year);
        });
  }
}

void CalendarController::OnDisable() {
  if (serverController && replySubscription_)
    serverController->OnCalendarReply.Unsubscribe(replySubscription_);
  replySubscription_ = 0;
}

void CalendarController::Start() {
  // When offline the grid stays unbuilt and only the connection-lost panel is asked for.
  if (!daily::DailyOnline()) {
    ConnectionLost();
    return;
  }
  const daily::Date server = ServerDay();
  platform::Log("today from server " + daily::FormatDate(server));
  platform::Log("date time is " + daily::FormatDate(_dateTime));
  CreateCalendar();
  ShowCalendar(true);
}

// Tries the server client's date, then todayDay, then the device's date. Text that does not parse
// counts as missing and falls through to the next source.
daily::Date CalendarController::ServerDay() const {
  if (serverController && serverController->today) {
    if (auto date = daily::ParseDate(serverController->today->today)) return *date;
  }
  if (todayDay) {
    if (auto date = daily::ParseDate(todayDay->today)) return *date;
  }
  // Until the server's date is known the device's stands in (the server refuses days it has not reached).
  return daily::DeviceToday();
}

void CalendarController::BuildGrid() {
  // The template is the first entry in the list, so a grid with any entry is taken as built and
  // never built twice.
  if (gridBuilt() || !_item) return;
  _item->calendar = this;
  if (!_item->animationHelper) _item->animationHelper = calendarTextHelper;
  // The template becomes entry 0. Days start at entry 1 or later, so it never shows a day; this
  // matters because copy 0 is placed exactly on top of it.
  _dateItems.push_back(_item);
  engine::GameObject& templateObject = _item->gameObject();
  engine::Transform* parent = templateObject.transform().parent();
  const engine::Vec3 origin = templateObject.transform().localPosition();
  for (int copy = 0; copy < _totalDateNum - 1; ++copy) {
    engine::GameObject* object = engine::Instantiate(cellTemplate, parent ? &parent->gameObject() : nullptr);
    // If a cell cannot be made, the grid stays short and CreateCalendar stops at the last entry
    // there is.
    if (!object) break;
    object->SetName(fmt::format("Item{}", copy + 1));
    object->transform().SetLocalPosition(origin + daily::CopyOffset(copy, columnStep, rowStep));
    object->transform().SetLocalScale(engine::Vec3(1, 1, 1));
    object->transform().SetLocalEulerAngles(engine::Vec3(0, 0, 0));
    if (auto* cell = object->GetComponent<CalendarDateItem>()) {
      cell->calendar = this;
      if (!cell->animationHelper) cell->animationHelper = calendarTextHelper;
      _dateItems.push_back(cell);
    }
  }
}

void CalendarController::CreateCalendar() {
  BuildGrid();
  if (!gridBuilt()) return;
  // The helper is switched off during the rebuild and on again at the end, so speech about the old
  // month is dropped and the introductory text starts afresh.
  if (calendarTextHelper) {
    calendarTextHelper->CloseAllTexts();
    calendarTextHelper->SetEnabled(false);
  }
  const daily::MonthLayout layout = daily::LayoutMonth(_dateTime.year, _dateTime.month);
  // Hiding every cell first removes days left from a longer or differently placed month.
  for (CalendarDateItem* cell : _dateItems) Show(&cell->gameObject(), false);
  for (int day = 1; day <= layout.daysInMonth; ++day) {
    // May 2021 began on a Saturday, so firstColumn is 6: day 1 goes to entry 6 in the first row,
    // and day 31 to entry 36, the Monday of the sixth row.
    const size_t entry = static_cast<size_t>(layout.EntryOfDay(day));
    if (entry >= _dateItems.size()) break;
    CalendarDateItem* cell = _dateItems[entry];
    Show(&cell->gameObject(), true);
    daily::SetText(cell->dayText, std::to_string(day));
    // Must be set before ResetDay, which reads the cell's date back from this text.
    cell->realDate = daily::FormatDate(daily::Date{_dateTime.year, _dateTime.month, day});
    cell->ResetDay();
  }
  daily::SetText(yearText, daily::RussianMonthYear(_dateTime.year, _dateTime.month));
  const daily::MonthButtons buttons =
      daily::MonthButtonsFor(_dateTime.year, _dateTime.month, loginDateTime.year, loginDateTime.month);
  ActivatePrevMonthBTN(buttons.previous);
  ActivateNextMonthBTN(buttons.next);
  // Runs after the month's cells are shown, because hidden cells are skipped when states are
  // matched.
  SetStatusOfItems();
  if (calendarTextHelper) calendarTextHelper->SetEnabled(true);
}

void CalendarController::SetStatusOfItems() {
  for (CalendarDateItem* cell : _dateItems) {
    // Every day starts as missed, so a day absent from the reply counts as missed. The state is
    // set before ButtonUnclick, which redraws the cell according to it.
    cell->solutionType = rebusSolutionTypes::MISSED;
    cell->ButtonUnclick();
  }
  for (const Rebus& entry : rebusCalendar.rebuses) {
    const auto state = ParseSolution(entry.solution);
    if (!state) {
      // A state the game does not know: the day is left as it is.
      platform::Log("Unknown calendar state " + entry.solution + " of " + entry.rebusDate);
      continue;
    }
    for (CalendarDateItem* cell : _dateItems) {
      // Dates are compared as text, so the reply must use the same "yyyy-MM-dd" form as realDate.
      // Hidden cells may still carry another month's date.
      if (!cell->gameObject().activeSelf() || cell->realDate != entry.rebusDate) continue;
      cell->solutionType = *state;
      cell->SetSolutionIcon();
      break;
    }
  }
}

void CalendarController::OnCalendarReply(const RebusCalendar& calendar, int month, int year) {
  // The player can change month before a reply arrives: if May is requested and April is then
  // shown, May's states must not be painted on April.
  if (month != _dateTime.month || year != _dateTime.year) {
    platform::Log(fmt::format("A calendar reply for {}-{:02} is dropped; {}-{:02} is shown", year, month,
                              _dateTime.year, _dateTime.month));
    return;
  }
  rebusCalendar = calendar;
  SetStatusOfItems();
}

void CalendarController::RequestShownMonth() {
  if (!serverController) FindReferences();
  if (serverController) serverController->getRebusCalendar(_dateTime.month, _dateTime.year);
}

void CalendarController::MoveMonth(int months, bool askServer) {
  // Checked before anything changes, so a failed month step leaves the shown month and the chosen
  // day intact. Year steps skip both this check and the request.
  if (askServer && !daily::DailyOnline()) {
    ConnectionLost();
    return;
  }
  _dateTime = daily::MoveShownMonth(_dateTime, months, loginDateTime);
  currentChoosenDate.reset();
  for (CalendarDateItem* cell : _dateItems) cell->ButtonUnclick();
  // Emptied before the request and the rebuild: the old month's states must not be applied to the
  // new one, and a reply delivered during the request must not be wiped.
  rebusCalendar = RebusCalendar{};
  // The request reads _dateTime, so the month has to be moved first.
  if (askServer) RequestShownMonth();
  CreateCalendar();
}

void CalendarController::MonthPrev() {
  MoveMonth(-1, true);
}
void CalendarController::MonthNext() {
  MoveMonth(1, true);
}
void CalendarController::YearPrev() {
  MoveMonth(-12, false);
}
void CalendarController::YearNext() {
  MoveMonth(12, false);
}

void CalendarController::OnCellChosen(CalendarDateItem& chosen) {
  // The chosen cell is left out because it has already drawn its chosen look, which ButtonUnclick
  // would undo.
  for (CalendarDateItem* cell : _dateItems)
    if (cell != &chosen) cell->ButtonUnclick();
  // The cell has already handed its state and date to the speech helper, so the phrase is about
  // this day.
  BrainAnimationControl();
  const platform::CivilTime now = platform::ToLocalTime(platform::Now());
  platform::Log("btnDayNumber " + chosen.realDate +
                fmt::format(" DateTime.Now {:02}.{:02}.{:04} {:02}:{:02}:{:02}", now.day, now.month, now.year,
                            now.hour, now.minute, now.second));
  currentChoosenDate = chosen.dayText ? chosen.dayText->text : std::to_string(chosen.btnDayNumber.day);
}

void CalendarController::FixedUpdate() {
  // Visibility is derived from the chosen day on each fixed step, so code that sets or clears the
  // day need not touch the button.
  Show(btnOfPlay, currentChoosenDate.has_value());
}

void CalendarController::OnDateItemClick() {
  if (!currentChoosenDate) return;
  // Pads a single digit: "7" in May 2021 becomes "07" and the date "2021-05-07".
  const std::string day = currentChoosenDate->size() < 2 ? "0" + *currentChoosenDate : *currentChoosenDate;
  const std::string date = fmt::format("{:04}-{:02}-{}", _dateTime.year, _dateTime.month, day);
  // The day comes from displayed text, so a result that is not a date opens nothing.
  if (!daily::ParseDate(date)) return;
  if (gameControllerDailyRebus) gameControllerDailyRebus->RequestRebusOfDate(date);
  // Filled before the event is raised, so listeners can already read the hint record; without a
  // database it holds zeros.
  currentSave = playerDB ? playerDB->GetDailyModeHint(date) : DailyModeHint{date, 0, 0, 0};
  OnOpenDailyRebusByDate.Invoke(date);
  platform::Log("current chosen date is " + date);
  if (gameControllerDailyRebus) {
    gameControllerDailyRebus->calendarOpened = false;
    gameControllerDailyRebus->ShowRebusByCalendar();
    Show(gameControllerDailyRebus->mainScreen, true);
    gameControllerDailyRebus->SetButtonsDailyRebusOpened();
  }
}

void CalendarController::onBack() {
  // Clearing the day also hides the Play button at the next fixed step.
  currentChoosenDate.reset();
  if (gameControllerDailyRebus) gameControllerDailyRebus->ShowCalendar();
}

void CalendarController::ShowCalendar(bool target) {
  Show(_calendarPanel, target);
}

void CalendarController::ConnectionLost() {
  if (connectionLost) connectionLost->ShowConnectionLostPanel();
}

void CalendarController::BrainAnimationControl() {
  if (brainAnimation) brainAnimation->Play("Calendar_brain_Say");
  if (calendarTextHelper) calendarTextHelper->BrainSayFunction();
}

void CalendarController::ActivateNextMonthBTN(bool activate) {
  Show(monthNextBtn, activate);
}

void CalendarController::ActivatePrevMonthBTN(bool activate) {
  Show(monthPrevBtn, activate);
}

}  // namespace rebus
