/*
 * Puts the connection-lost panel in front of the daily screens and runs its retry. TryToLogIn
 * clears userLogined and starts a login, and Retry waits timeDelayToShowAnimation seconds before
 * it reads that flag together with DailyOnline. Success closes the panel, sends pending reports
 * and reopens the daily screens, while failure only restores the label.
 */
#include "daily/connection_lost_daily.h"

#include "core/player_info.h"
#include "daily/calendar_controller.h"
#include "daily/daily_reports.h"
#include "daily/daily_scene.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "platform/device.h"
#include "server/ez_time.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "server/server_keys.h"
#include "shell/mode_selector.h"

namespace rebus {

using daily::Show;

void ConnectionLostDaily::FindReferences() {
  // The controller named by PlayerInfo is preferred; a search of the scene is the fallback when
  // there is no PlayerInfo or its reference is null.
  if (!serverController) {
    if (auto* info = engine::FindObjectOfType<PlayerInfo>(true)) serverController = info->serverController;
  }
  if (!serverController) serverController = engine::FindObjectOfType<ServerController>(true);
  if (!calendar) calendar = engine::FindObjectOfType<CalendarController>(true);
  if (!dailyController) dailyController = engine::FindObjectOfType<GameControllerDailyRebus>(true);
  if (!modeSelector) modeSelector = engine::FindObjectOfType<ModeSelector>(true);
}

void ConnectionLostDaily::OnEnable() {
  FindReferences();
  // This link is made before the online check, so the server controller knows the calendar even
  // when the panel stays hidden.
  if (serverController && calendar) serverController->calendarController = calendar;
  if (daily::DailyOnline()) return;
  if (dailyController) {
    Show(dailyController->mainScreen, false);
    Show(dailyController->calendarScreen, false);
  }
  ShowLabel(true);
  Show(background, true);
  Show(noInternetPanel, true);
}

void ConnectionLostDaily::ShowLabel(bool label) {
  Show(textOK, label);
  Show(loadingAnimation, !label);
}

bool ConnectionLostDaily::isShowing() const {
  return daily::IsShown(noInternetPanel);
}

void ConnectionLostDaily::ShowConnectionLostPanel() {
  ShowLabel(true);
  Show(background, true);
  Show(noInternetPanel, true);
  if (dailyController) {
    dailyController->HideMainObject();
    dailyController->HideCalendar();
  }
}

void ConnectionLostDaily::ClickRetryEstablishConnection() {
  // A second press during the wait would clear userLogined again, and the Retry already waiting
  // could then judge a finished login as failed.
  if (retrying_) return;
  ShowLabel(false);
  TryToLogIn();
  StartTask(Retry());
}

void ConnectionLostDaily::TryToLogIn() {
  if (GetTime* time = GetTime::instanse) {
    StartTask(EZ_Time::GetServerTime(time->url));
    time->onGetTimeNew();
  }
  if (!serverController) return;
  // Only a login made by this retry counts: the calendar reply that follows it marks the player logged in.
  serverController->userLogined = false;
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  // A stored value of 1 picks LogInUserToGame. Missing prefs or another value lead to LogInUser.
  if (prefs && prefs->GetInt(keys::kUserCreated) == 1) {
    serverController->LogInUserToGame();
  } else {
    serverController->LogInUser();
  }
}

engine::Task ConnectionLostDaily::Retry() {
  retrying_ = true;
  co_await engine::WaitSeconds(timeDelayToShowAnimation);
  // Lowered before the result is judged, so the button works again after a failed attempt, which
  // leaves through the co_return below.
  retrying_ = false;
  // Both conditions are needed: a login reply that came during the wait does not count if the
  // connection has gone again by now.
  const bool back = serverController && serverController->userLogined && daily::DailyOnline();
  if (!back) {
    ShowLabel(true);
    co_return;
  }
  CloseConnectionLost();
  // Solves that did not reach the server go first; the calendar shows them once they have.
  engine::Weak<CalendarController> shown(calendar);
  // A true result implies a non-null serverController, hence the plain dereference. The callback
  // may run later, so it holds the calendar weakly and asks for the month only if the calendar
  // still exists and is active.
  daily::ResendPendingReports(*serverController, [shown] {
    if (auto* c = shown.Get(); c && c->isActiveAndEnabled()) c->RequestShownMonth();
  });
  if (dailyController) {
    // This does not wait for the pending reports; the callback above refreshes the month
    // separately.
    dailyController->OpenDailyScreens();
  } else if (calendar) {
    Show(&calendar->gameObject(), true);
  }
}

void ConnectionLostDaily::ReturnToMenu() {
  if (modeSelector) modeSelector->GoBackToMainMenu();
}

void ConnectionLostDaily::ConnectionReEstablished() {
  if (dailyController) {
    dailyController->ShowMainObject();
  } else {
    Show(noInternetPanel, false);
  }
}

void ConnectionLostDaily::EnableDailyRebus() {
  if (dailyController) {
    Show(dailyController->mainScreen, true);
    Show(dailyController->calendarScreen, true);
  }
  Show(noInternetPanel, false);
}

void ConnectionLostDaily::CloseConnectionLost() {
  Show(noInternetPanel, false);
  Show(background, false);
}

}  // namespace rebus
