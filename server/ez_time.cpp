/*
 * Fetches the time service's reply as an engine task and turns it into stored preferences. A
 * failed request ends in the noInternet flag and its event after a delay; a readable reply is
 * saved as a day, a countdown and, when one is due, the weekly rebus number.
 */
#include "server/ez_time.h"

#include <fmt/format.h>

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "platform/log.h"
#include "server/game_http.h"
#include "server/time_reply.h"

namespace rebus {

float EZ_Time::timeout = 5;
bool EZ_Time::noInternet = false;
engine::Event<> EZ_Time::OnNoInternet;

engine::Task EZ_Time::GetServerTime(std::string url) {
  platform::HttpRequest request;
  request.url = std::move(url);
  platform::HttpOperation operation = GameHttp().Send(std::move(request));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse response = operation.Response();

  const double completedAt = engine::Time::unscaledTime();
  // Cleared as soon as the request ends, so after a failure the flag stays false until the delay
  // below is over.
  noInternet = false;
  if (response.result != platform::HttpResult::Success) {
    co_await engine::WaitUntil(
        [completedAt] { return engine::Time::unscaledTime() - completedAt > timeout; });
    noInternet = true;
    OnNoInternet.Invoke();
    co_return;
  }

  if (auto reading = ReadTimeReply(response.body)) {
    // Each part is subtracted on its own: 21:15:30 stores 3, 45 and 30, and a minute of 0 stores
    // 60.
    const int hours = 24 - reading->hour;
    const int minutes = 60 - reading->minute;
    const int seconds = 60 - reading->second;
    engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
    if (prefs) {
      prefs->SetInt(keys::kServerDay, reading->day);
      prefs->SetInt(keys::kServerHour, hours);
      prefs->SetInt(keys::kServerMinute, minutes);
      prefs->SetInt(keys::kServerSecond, seconds);
      prefs->Save();
    }
    platform::Log(fmt::format("D1 ={}", reading->day));
    platform::Log(fmt::format("H = {}", hours));
    platform::Log(fmt::format("D = {} H = {} M = {} S = {}", reading->day, hours, minutes, seconds));
    std::optional<int> weekly = WeeklyRebusNumber(reading->month, reading->day);
    // A first reading on another day of the week gives that week's number: without one the weekly rebus
    // could not be fetched until the next Monday.
    if (!weekly && prefs && !prefs->HasKey(keys::kWeeklyRebus))
      weekly = WeeklyRebusNumberOfWeek(reading->month, reading->day);
    // With no number for this day and one already stored, the stored number stays.
    if (weekly && prefs) {
      prefs->SetInt(keys::kWeeklyRebus, *weekly);
      prefs->Save();
    }
  } else {
    // An unreadable reply leaves the preferences as they were and does not raise OnNoInternet.
    platform::Log("The time service's reply is too short: " + response.body);
  }
  co_await engine::NextFrame{};
}

}  // namespace rebus
