/*
 * Sends the daily rebus, calendar and counter requests and turns their replies into client state.
 * A call starts its request as a task without waiting for the reply, so results show up later: in
 * `today`, isDailyRebusReady, the "currentDayDailyDone" preference, OnCalendarReply or the
 * caller's callback. Replies parsed here go through ReadReply, and one that isn't a record is
 * logged and dropped. Calls that build their own headers copy access_token at that moment, so the
 * login reply has to be in before them.
 */
#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/ez_time.h"
#include "server/server_controller.h"
#include "server/time_reply.h"

namespace rebus {
namespace {

// Compared with the active scene's buildIndex, so it has to follow any reordering of the scene
// list.
constexpr int kDailySceneIndex = 4;

// "currentDayDailyDone", written and flushed as the player progress store does.
void SetCurrentDayDailyDone(int done) {
  // Without a preferences store the mark is silently not kept.
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    prefs->SetInt(keys::kCurrentDayDailyDone, done);
    prefs->Save();
  }
}

}  // namespace

void ServerController::getTodayDay() {
  platform::HttpHeaders headers{
      {"Authorization", "Bearer " + access_token},
      {"Content-Type", "application/json"},
      {"zoneOffsetInHours", ZoneOffsetInHours(platform::TimeZoneOffsetMinutes())},
  };
  StartTask(IE_GetRequest(
      "/calendar/today",
      [this](const std::string& reply) {
        platform::Log("done " + reply);
        DayToday day;
        if (ReadReply(reply, day) != RecordRead::Record) {
          platform::Log("Can't read the server's date " + reply);
          return;
        }
        // Replaced only after a successful read, so a bad reply keeps the earlier date. A record
        // without "today" still gets here and stores an empty text.
        today = day;
        platform::Log("day today " + today->today);
      },
      std::move(headers), true, nullptr));
}

void ServerController::getRebusAvailability() {
  StartTask(IE_GetRequest("/rebuses/daily/availability",
                          [this](const std::string& reply) { SetRebusAvailability(reply); }));
}

// Asks the same question as getRebusAvailability, but its handler ignores isUserOnMenu and can
// also set the mark to 1.
void ServerController::GetDailyTypeToDisplay() {
  StartTask(IE_GetRequest("/rebuses/daily/availability",
                          [this](const std::string& reply) { SetDailyType(reply); }));
}

void ServerController::getRebusCalendar(int month, int year) {
  // The month and year travel as headers, not in the path. The callback captures them too, so a
  // late reply is still matched to the month it was asked for.
  platform::HttpHeaders headers{
      {"Authorization", "Bearer " + access_token},
      {"Content-Type", "application/json"},
      {"month", std::to_string(month)},
      {"year", std::to_string(year)},
  };
  StartTask(IE_GetRequest(
      "/calendar", [this, month, year](const std::string& reply) { OnSetRebusCalendar(reply, month, year); },
      std::move(headers), true, nullptr));
}

void ServerController::SendClickToServer() {
  StartTask(
      IE_GetRequest("/counter/plus-plus", [](const std::string& reply) { platform::Log("done " + reply); }));
}

// The reply text is passed on unparsed. With no failure callback given, the caller hears nothing
// when the server refuses or the network fails.
void ServerController::getRebusGame(SuccessCallback onReply) {
  StartTask(IE_GetRequest("/rebuses/daily", std::move(onReply)));
}

void ServerController::getRebusGameByDate(const std::string& date, SuccessCallback onReply) {
  StartTask(IE_GetRequest("/calendar/" + date, std::move(onReply)));
}

namespace {

// The headers of a solved-rebus report.
platform::HttpHeaders ReportHeaders(const std::string& token) {
  platform::HttpHeaders headers;
  headers["Content-Type"] = "application/json";
  headers["Authorization"] = "Bearer " + token;
  headers["zoneOffsetInHours"] = ZoneOffsetInHours(platform::TimeZoneOffsetMinutes());
  return headers;
}

}  // namespace

engine::Task ServerController::SetRebusDone(std::string answer, FailureCallback onDelivered,
                                            FailureCallback onUndelivered) {
  // The POST runs as its own task and isn't awaited, so the end of this method says nothing about
  // delivery. onDelivered serves as both success and failure callback because an error record also
  // proves that the server got the report; the frame runs just one of them.
  StartTask(IE_PostRequest(
      "/rebuses/daily/guess", platform::WriteRecord(rebusDone{std::move(answer)}),
      [onDelivered](const std::string& reply) {
        platform::Log("done " + reply);
        if (onDelivered) onDelivered();
      },
      ReportHeaders(access_token), false, onDelivered, std::move(onUndelivered)));
  co_await engine::WaitSeconds(1);
}

engine::Task ServerController::SetRebusDoneByDate(std::string date, std::string answer,
                                                  FailureCallback onDelivered,
                                                  FailureCallback onUndelivered) {
  StartTask(IE_PostRequest(
      "/calendar/" + date, platform::WriteRecord(rebusDone{std::move(answer)}),
      [onDelivered](const std::string& reply) {
        platform::Log("done " + reply);
        if (onDelivered) onDelivered();
      },
      ReportHeaders(access_token), false, onDelivered, std::move(onUndelivered)));
  co_await engine::WaitSeconds(1);
}

void ServerController::SetRebusAvailability(const std::string& reply) {
  // A reply that lands after the player has entered a stage is dropped before parsing, leaving
  // both the flag and the preference unchanged.
  if (!isUserOnMenu) return;
  platform::Log(reply);
  RebusAvailability availability;
  if (ReadReply(reply, availability) != RecordRead::Record) {
    platform::Log("Can't read the availability reply " + reply);
    return;
  }
  isDailyRebusReady = availability.dailyRebusAvailable;
  // Only clears the mark: a reply of "not available" leaves the stored value alone, unlike in
  // SetDailyType.
  if (isDailyRebusReady) SetCurrentDayDailyDone(0);
}

void ServerController::SetDailyType(const std::string& reply) {
  RebusAvailability availability;
  if (ReadReply(reply, availability) != RecordRead::Record) {
    platform::Log("Can't read the availability reply " + reply);
    return;
  }
  SetCurrentDayDailyDone(availability.dailyRebusAvailable ? 0 : 1);
}

void ServerController::OnSetRebusCalendar(const std::string& reply, int month, int year) {
  // Set ahead of the checks, so a calendar reply counts even when it's dropped below.
  userLogined = true;
  if (engine::SceneManager::GetActiveScene().buildIndex != kDailySceneIndex) return;
  if (!platform::IsNetworkReachable() || EZ_Time::noInternet) return;
  RebusCalendar calendar;
  if (ReadReply(reply, calendar) != RecordRead::Record) {
    platform::Log("Can't read the calendar reply " + reply);
    return;
  }
  OnCalendarReply.Invoke(calendar, month, year);
}

}  // namespace rebus
