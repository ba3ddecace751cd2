#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/task.h"
#include "platform/http_request.h"
#include "platform/http_response.h"
#include "server/server_records.h"

namespace rebus {

class CalendarController;
class GameControllerDailyRebus;

// Receives a reply body as text.
using SuccessCallback = std::function<void(const std::string& reply)>;
// Told that the server answered with an error record.
using FailureCallback = std::function<void()>;

// The game's client of the game server: base address, bearer token, default headers and the request frame
// through which the account, clock and daily calls go. Lives for the whole run on the player object.
class ServerController : public engine::Component {
 public:
  // Base address of the game server; paths are appended unchanged.
  std::string serverUrl;
  // Base address of the identity server (administrator login).
  std::string authServerUrl;
  // The error window, shown on a network error of the frame; hidden by HideErrorWindow.
  engine::Weak<engine::GameObject> errorWindow;
  // Bearer token of the logged-in player.
  std::string access_token;
  // The last login reply.
  UserToken userToken;
  // The reply of the last successful account creation.
  GameUser _gameUser;
  // Headers of every request that brings none of its own; absent until the first login reply.
  static std::optional<platform::HttpHeaders> DefaultHeaders;
  // "UTC", a sign and the hours of the device's offset, worked out at Start.
  std::string timeZone;
  // True once a calendar reply arrived; false after an empty login reply.
  bool userLogined = false;
  // The last availability reply said a daily rebus is waiting.
  bool isDailyRebusReady = false;
  // The server's date from the last "/calendar/today" reply.
  std::optional<DayToday> today;
  // The daily screens connected to this client (set by them).
  engine::Weak<CalendarController> calendarController;
  engine::Weak<GameControllerDailyRebus> gameControllerDailyRebus;
  // Whether the player is on the menu (not inside a stage).
  static bool isUserOnMenu;
  // The error record of the last request the server refused (set before its failure callback runs).
  ErrorMessage lastServerError;
  // Seconds after which the frame gives a request up as a network error.
  double requestTimeout = 10;
  // Raised with a calendar reply and the month (1-12) and year it was asked for, while the daily scene is
  // in front, the device is reachable and the time service works; the calendar on screen subscribes while
  // it is enabled.
  engine::Event<const RebusCalendar&, int, int> OnCalendarReply;

  // The request frame: sends `bytes` (POST and PUT only) to serverUrl + api with the caller's headers or,
  // without them, the default headers once they exist; then exactly one callback, none on a network error
  // but `onNetworkError` when given.
  engine::Task IE_CreateRequest(std::string method, std::string api, std::string bytes,
                                SuccessCallback onSuccess, std::optional<platform::HttpHeaders> inHeaders,
                                bool needToUseAddHeaders, FailureCallback onFailed,
                                FailureCallback onNetworkError = nullptr);
  // GET through the frame, with no headers and no failure callback.
  engine::Task IE_GetRequest(std::string api, SuccessCallback onSuccess);
  // GET through the frame, with no headers.
  engine::Task IE_GetRequest(std::string api, SuccessCallback onSuccess, FailureCallback onFailed);
  // GET through the frame.
  engine::Task IE_GetRequest(std::string api, SuccessCallback onSuccess,
                             std::optional<platform::HttpHeaders> inHeaders, bool needToUseAddHeaders,
                             FailureCallback onFailed);
  // POST through the frame.
  engine::Task IE_PostRequest(std::string api, std::string bytes, SuccessCallback onSuccess,
                              std::optional<platform::HttpHeaders> inHeaders, bool needToUseAddHeaders,
                              FailureCallback onFailed, FailureCallback onNetworkError = nullptr);
  // Replaces DefaultHeaders with Authorization, Content-Type and zoneOffsetInHours from the current token.
  void UpdateDefaultHeaders();
  // The error record of a finished request, or none (logs replies it cannot read).
  static std::optional<ErrorMessage> TryDetectServerError(const platform::HttpResponse& request);
  // Hook on a request's own header copy and its identifier before it is built; adds nothing.
  void AddToHeaders(platform::HttpHeaders& headers, const std::string& guid);
  // Hides the error window (its button).
  void HideErrorWindow();

  // Account creation, then login.
  engine::Task IE_CreateUser();
  // Starts IE_CreateUser.
  void LogInUser();
  // Sends the login.
  void LogInUserToGame();
  // Account created.
  void OnSuccessLogin(const std::string& response);
  // Account creation answered with an error record.
  void OnFailedToCreateUser();
  // Login reply.
  void Test2(const std::string& respons);
  // Login answered with an error record.
  void Test();

  // GET "/calendar/today" into `today`.
  void getTodayDay();
  // GET "/rebuses/daily/availability" into isDailyRebusReady.
  void getRebusAvailability();
  // GET "/rebuses/daily/availability" into "currentDayDailyDone".
  void GetDailyTypeToDisplay();
  // GET "/calendar" of a month (1-12) and year.
  void getRebusCalendar(int month, int year);
  // GET "/counter/plus-plus".
  void SendClickToServer();
  // GET "/rebuses/daily" (today's rebus); the reply goes to `onReply`.
  void getRebusGame(SuccessCallback onReply);
  // GET "/calendar/" + date (a past day's rebus); the reply goes to `onReply`.
  void getRebusGameByDate(const std::string& date, SuccessCallback onReply);
  // Reports today's rebus solved with the server's own answer: POST "/rebuses/daily/guess", then 1 s.
  // `onDelivered` runs when the server answered (with the rebus or an error record), `onUndelivered` on a
  // network error.
  engine::Task SetRebusDone(std::string answer, FailureCallback onDelivered = nullptr,
                            FailureCallback onUndelivered = nullptr);
  // Reports a past day's rebus solved: POST "/calendar/" + date, then 1 s (callbacks as above).
  engine::Task SetRebusDoneByDate(std::string date, std::string answer, FailureCallback onDelivered = nullptr,
                                  FailureCallback onUndelivered = nullptr);
  // Availability reply, taken only while the player is on the menu.
  void SetRebusAvailability(const std::string& reply);
  // Availability reply for the daily marks.
  void SetDailyType(const std::string& reply);
  // Calendar reply for the month (1-12) and year it was asked for.
  void OnSetRebusCalendar(const std::string& reply, int month, int year);

 protected:
  void Start() override;
};

}  // namespace rebus
