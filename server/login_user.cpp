/*
 * Logs the device in by its identifier and creates the account when the server does not know it.
 * LoginGuest and CreateNewUser start each other as separate tasks, and justCreated_ limits that
 * chain to one creation.
 */
#include "server/login_user.h"

#include <utility>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"
#include "server/game_http.h"
#include "server/server_records.h"
#include "server/token_text.h"

namespace rebus {
namespace {

platform::HttpRequest GuestRequest(const std::string& url, const std::string& id) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = url;
  request.headers["Content-Type"] = "application/json";
  request.body = platform::WriteRecord(GuestToken{id});
  return request;
}

}  // namespace

void LoginUser::SetUserID() {
  ID = platform::DeviceId();
}

engine::Task LoginUser::LoginGuest() {
  if (!(connectionLostShowing && connectionLostShowing()) && showLoading) showLoading();
  // Reads and clears the flag in one step, so it counts for this login only.
  const bool afterCreation = std::exchange(justCreated_, false);
  SetUserID();
  platform::HttpOperation operation = GameHttp().Send(GuestRequest(host + "/users/login", ID));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();

  // Tested before the result, so a "not found" text leads to creation whatever the status is.
  if (response.body.find("not found") != std::string::npos) {
    if (afterCreation) {
      platform::Log("login error occured: the account is still not found after its creation");
      logined = false;
      if (onLoginFailed) onLoginFailed("login error occured");
      co_return;
    }
    StartTask(CreateNewUser());
    co_return;
  }
  if (response.result == platform::HttpResult::Success) {
    // The flag and the token are set before onLogined runs, so the callback can already use them.
    logined = true;
    accessToken = ExtractToken(response.body);
    platform::AddLogSecret(accessToken);
    if (onLogined) onLogined();
    co_return;
  }
  const std::string why = response.IsNetworkError() ? response.error : "login error occured";
  platform::Log(why);
  logined = false;
  if (onLoginFailed) onLoginFailed(why);
}

engine::Task LoginUser::CreateNewUser() {
  platform::HttpOperation operation = GameHttp().Send(GuestRequest(host + "/users", ID));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  // The reply's result is not judged here; the login that follows decides.
  accessToken = ExtractToken(operation.Response().body);
  platform::AddLogSecret(accessToken);
  // Must be set before LoginGuest starts, because that task consumes it near its beginning.
  justCreated_ = true;
  StartTask(LoginGuest());
}

}  // namespace rebus
