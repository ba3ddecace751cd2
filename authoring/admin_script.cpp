/*
 * Runs the administrator's actions: creating the account, logging in by code or by identity user,
 * and uploading the daily rebus. Each action checks its preconditions, shows a status text, then
 * runs as a coroutine that waits for the reply across frames. Both logins end the same way:
 * userToken is filled, TakeToken stores access_token, and OnLoggedIn fires. The upload sends that
 * token, so a login must succeed before it. Tokens in a login reply are registered as log secrets
 * before the reply itself is logged.
 */
#include "authoring/admin_script.h"

#include "authoring/admin_requests.h"
#include "authoring/answer_word.h"
#include "authoring/daily_fields.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"
#include "server/game_http.h"

namespace PictavoNewMode {
namespace {

// The token reply of the identity server.
struct IdentityToken {
  std::string access_token;
  int expires_in = 0;
  int refresh_expires_in = 0;
  std::string refresh_token;
  std::string token_type;
  std::string session_state;
  std::string scope;
};
template <class V>
void Fields(IdentityToken& r, V& v) {
  v("access_token", r.access_token);
  v("expires_in", r.expires_in);
  v("refresh_expires_in", r.refresh_expires_in);
  v("refresh_token", r.refresh_token);
  v("token_type", r.token_type);
  v("session_state", r.session_state);
  v("scope", r.scope);
}

// What the status line says when the server did not answer.
constexpr const char* kServerUnreachable = "Сервер не отвечает: проверьте адрес и соединение";

platform::HttpHeaders JsonHeaders() {
  platform::HttpHeaders headers;
  headers["Content-Type"] = "application/json";
  return headers;
}

}  // namespace

void AdminScript::Start() {}

// CreateAdmin and LoginAdmin both send this identifier, so the account made by the first is the
// one the second enters. A changed code means a different identifier.
std::string AdminScript::AdminDeviceId() const {
  return platform::DeviceId() + credentials.code;
}

// An empty log line is skipped but the status still changes, which matters for a failed response
// whose error text is empty.
void AdminScript::Report(const std::string& logLine, std::string statusText) {
  if (!logLine.empty()) platform::Log(logLine);
  ShowStatus(status, std::move(statusText));
}

void AdminScript::TakeToken(const std::string& token) {
  platform::AddLogSecret(token);
  access_token = token;
}

// Reads lastServerError at the moment of the call, so callbacks use it once the refusal has
// arrived. With message "exists", "Refused" becomes "Refused: exists".
std::string AdminScript::Refusal(const std::string& what) const {
  return lastServerError.message.empty() ? what : what + ": " + lastServerError.message;
}

void AdminScript::CreateAdmin() {
  if (credentials.code.empty()) {
    Report("No administrator code is set", "Код администратора не задан: аккаунт не создать");
    return;
  }
  StartTask(IE_CreateAdmin());
}

engine::Task AdminScript::IE_CreateAdmin() {
  // Built before the wait, so a code changed during that second does not affect this request.
  std::string body = platform::WriteRecord(rebus::GuestToken{AdminDeviceId()});
  ShowStatus(status, "Создание аккаунта администратора…");
  co_await engine::WaitSeconds(1);
  // The callbacks capture this, so the script has to exist until the request has ended.
  rebus::SuccessCallback created = [this](const std::string& reply) {
    platform::Log("done " + reply);
    ShowStatus(status, "Аккаунт администратора создан");
    OnAccountCreated.Invoke();
  };
  rebus::FailureCallback refused = [this] {
    ShowStatus(status, Refusal("Сервер отказал в создании аккаунта администратора"));
  };
  rebus::FailureCallback unreachable = [this] { ShowStatus(status, kServerUnreachable); };
  std::string api = "/users/admins";
  co_await IE_PostRequest(std::move(api), std::move(body), std::move(created), JsonHeaders(), false,
                          std::move(refused), std::move(unreachable));
}

void AdminScript::LoginAdmin() {
  if (credentials.code.empty()) {
    Report("No administrator code is set", "Код администратора не задан: вход по коду невозможен");
    return;
  }
  ShowStatus(status, "Вход администратора…");
  StartTask(IE_PostRequest(
      "/users/login", platform::WriteRecord(rebus::GuestToken{AdminDeviceId()}),
      [this](const std::string& reply) {
        rebus::UserToken token;
        const bool read = rebus::ReadReply(reply, token) == rebus::RecordRead::Record;
        // Both tokens are registered before the reply is logged, since the reply text contains
        // them and the log could not mask them yet if the order were swapped.
        platform::AddLogSecret(token.accessToken);
        platform::AddLogSecret(token.refresh_token);
        platform::Log("Logined " + reply);
        if (!read || token.accessToken.empty()) {
          Report("The administrator login reply holds no token", "Вход не удался: сервер не дал токен");
          return;
        }
        userToken = token;
        TakeToken(token.accessToken);
        platform::Log("user token " + access_token);
        ShowStatus(status, "Администратор вошёл");
        OnLoggedIn.Invoke();
      },
      JsonHeaders(), false, [this] { ShowStatus(status, Refusal("Вход не удался")); },
      [this] { ShowStatus(status, kServerUnreachable); }));
}

engine::Task AdminScript::IE_LoginAdmin() {
  if (credentials.user.empty() || credentials.password.empty()) {
    Report("No identity user and password are set", "Не заданы пользователь и пароль администратора");
    co_return;
  }
  ShowStatus(status, "Вход администратора…");
  co_await engine::EndOfFrame();
  platform::HttpOperation operation =
      rebus::GameHttp().Send(IdentityTokenRequest(authServerUrl, credentials.user, credentials.password));
  // The lambda refers to operation, which lives in the coroutine's frame and so stays valid across
  // the suspension.
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  if (response.result != platform::HttpResult::Success) {
    Report(response.error, "Вход не удался: " + ReplyError(response));
    co_return;
  }
  IdentityToken token;
  const bool read = platform::ReadRecord(response.body, token);
  platform::AddLogSecret(token.access_token);
  platform::AddLogSecret(token.refresh_token);
  platform::Log("Logined " + response.body);
  if (!read || token.access_token.empty()) {
    Report("The identity server's reply holds no access token", "Вход не удался: сервер не дал токен");
    co_return;
  }
  // Values go by position; the identity reply has none for the sixth, so 0 is passed. Dropping it
  // would shift session_state and scope.
  userToken = rebus::UserToken{token.access_token,  token.expires_in, token.refresh_expires_in,
                               token.refresh_token, token.token_type, 0,
                               token.session_state, token.scope};
  TakeToken(token.access_token);
  ShowStatus(status, "Администратор вошёл");
  OnLoggedIn.Invoke();
}

// The checks stop at the first failure, so one problem is reported at a time: credentials, login,
// fields, picture. Nothing is sent until all four pass.
void AdminScript::postImageClick() {
  if (!CanUpload(credentials)) {
    Report("Uploads are off: no administrator credentials are set", kReadOnlyStatus);
    return;
  }
  if (!loggedIn()) {
    Report("Log in as administrator before uploading", "Сначала войдите как администратор");
    return;
  }
  if (std::string problem = CheckDailyFields(answer, prize, dateRebusl); !problem.empty()) {
    Report("The daily rebus is not sent: " + problem, problem);
    return;
  }
  if (!rebusSprite) {
    Report("The daily rebus has no picture", "Выберите картинку ребуса дня");
    return;
  }
  ShowStatus(status, "Загрузка ребуса дня…");
  // The task gets its own values, so editing the fields during the upload changes neither what is
  // sent nor the date in the final status.
  StartTask(IE_PostImage(DailyAnswerForm(answer), PrizeText(prize), dateRebusl, rebusSprite));
}

engine::Task AdminScript::IE_PostImage(std::string word, std::string prizeText, std::string date,
                                       Picture picture) {
  co_await engine::EndOfFrame();
  std::string png = platform::EncodePng(picture->ToImage());
  // An empty result means the encoding failed; stopping here keeps a form without a picture from
  // being sent.
  if (png.empty()) {
    Report("The daily rebus's picture cannot be encoded", "Картинку ребуса дня не удалось подготовить");
    co_return;
  }
  platform::HttpOperation operation = rebus::GameHttp().Send(
      DailyUploadRequest(serverUrl, access_token, word, prizeText, date, std::move(png)));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  if (response.result != platform::HttpResult::Success) {
    Report(response.error, "Ребус дня не загружен: " + ReplyError(response));
    co_return;
  }
  Report("Finished Uploading Screenshot " + response.body, "Ребус дня на " + date + " загружен");
}

}  // namespace PictavoNewMode
