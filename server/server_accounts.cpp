/*
 * Carries the player from start-up to a logged-in session. Start either creates the account or, if
 * the preferences say one exists, logs in directly; both outcomes of a creation reply lead on to
 * the login. The login reply supplies the token, from which the default headers are built, and
 * then the first rebus requests go out.
 */
#include <fmt/format.h>

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/server_controller.h"
#include "server/time_reply.h"

namespace rebus {
namespace {

engine::PlayerPrefs* Prefs() {
  return engine::Engine::Get().prefs();
}

int PrefInt(const char* key) {
  engine::PlayerPrefs* prefs = Prefs();
  return prefs ? prefs->GetInt(key) : 0;
}

void SetPrefInt(const char* key, int value) {
  if (engine::PlayerPrefs* prefs = Prefs()) prefs->SetInt(key, value);
}

std::string GuestBody() {
  return platform::WriteRecord(GuestToken{platform::DeviceId()});
}

// The offset as the platform prints a time span: "03:00:00", "-05:00:00", "05:30:00".
std::string FullOffset(int minutes) {
  // The sign is split off first because division and remainder would both be negative: -330 gives
  // "-05:30:00".
  int magnitude = minutes < 0 ? -minutes : minutes;
  return fmt::format("{}{:02}:{:02}:00", minutes < 0 ? "-" : "", magnitude / 60, magnitude % 60);
}

}  // namespace

void ServerController::Start() {
  const int offset = platform::TimeZoneOffsetMinutes();
  timeZone = TimeZoneText(offset);
  platform::Log(timeZone);
  platform::Log("utcOffse " + FullOffset(offset));
  platform::Log("offset " + ZoneOffsetInHours(offset));

  if (!platform::IsNetworkReachable()) {
    platform::Log("Error. Check internet connection!");
    // Nothing is started without a network, so a later login must come from another caller, such
    // as RestartServerTime.
    return;
  }
  platform::Log("deviceId " + platform::DeviceId());
  if (PrefInt(keys::kUserCreated) == 1) {
    LogInUserToGame();
  } else {
    StartTask(IE_CreateUser());
  }
}

engine::Task ServerController::IE_CreateUser() {
  std::string body = GuestBody();
  co_await engine::WaitSeconds(1);
  platform::HttpHeaders headers;
  headers["Content-Type"] = "application/json";
  // Passing own headers matters: a request without them waits for DefaultHeaders, which are set
  // only after a login reply, so the login could never begin.
  co_await IE_PostRequest(
      "/users", std::move(body), [this](const std::string& reply) { OnSuccessLogin(reply); },
      std::move(headers), false, [this] { OnFailedToCreateUser(); });
}

void ServerController::LogInUser() {
  StartTask(IE_CreateUser());
}

void ServerController::LogInUserToGame() {
  std::string body = GuestBody();
  platform::Log(body);
  platform::HttpHeaders headers{
      {"Content-Type", "application/json"},
      {"coins", std::to_string(PrefInt(keys::kMoney))},
      {"rebusesDone", std::to_string(PrefInt(keys::kUserDoneRebus))},
      {"timeZone", timeZone},
  };
  StartTask(IE_PostRequest(
      "/users/login", std::move(body), [this](const std::string& reply) { Test2(reply); }, std::move(headers),
      false, [this] { Test(); }));
}

void ServerController::OnSuccessLogin(const std::string& response) {
  platform::Log("done " + response);
  SetPrefInt(keys::kUserCreated, 1);
  GameUser user;
  // An unreadable reply keeps the previous _gameUser, and the login goes ahead all the same.
  if (ReadReply(response, user) == RecordRead::Record) _gameUser = user;
  LogInUserToGame();
}

// Runs when the server answers with an error message, not on a network error, for which
// IE_CreateUser passes no callback.
void ServerController::OnFailedToCreateUser() {
  platform::Log("FAILED CREATION");
  LogInUserToGame();
}

void ServerController::Test2(const std::string& respons) {
  // An empty body still arrives here as a success; it marks the player as not logged in and keeps
  // the old token.
  if (respons.empty()) {
    userLogined = false;
    return;
  }
  UserToken token;
  RecordRead read = ReadReply(respons, token);
  // Both tokens are registered as secrets before the next line logs the whole reply.
  platform::AddLogSecret(token.accessToken);
  platform::AddLogSecret(token.refresh_token);
  platform::Log("logined " + respons);
  if (read != RecordRead::Record) {
    platform::Log("Can't read the login reply; the token stays as it was");
    return;
  }
  userToken = token;
  access_token = token.accessToken;
  // Needs the new access_token, and on the first login it also releases the requests waiting for
  // DefaultHeaders.
  UpdateDefaultHeaders();
  SetPrefInt(keys::kUserCreated, 1);

  getRebusAvailability();
  getTodayDay();
  platform::CivilTime now = platform::ToLocalTime(platform::Now());
  getRebusCalendar(now.month, now.year);
}

void ServerController::Test() {
  platform::Log("Reruvad edivura");
}

}  // namespace rebus
