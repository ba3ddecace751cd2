/*
 * Sends the game's server requests and sorts their outcomes. The GET and POST helpers all end in
 * IE_CreateRequest, which chooses the headers, sends through the shared client, waits for the end
 * and calls the callback that fits. Requests without own headers depend on the static
 * DefaultHeaders, which stay empty until UpdateDefaultHeaders first runs.
 */
#include "server/server_controller.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "server/game_http.h"
#include "server/guid.h"
#include "server/server_error.h"
#include "server/time_reply.h"

namespace rebus {

std::optional<platform::HttpHeaders> ServerController::DefaultHeaders;
bool ServerController::isUserOnMenu = true;

// The strings and callbacks are taken by value because the task outlives the call that starts it;
// references could dangle across the waits. A callback left empty is skipped.
engine::Task ServerController::IE_CreateRequest(std::string method, std::string api, std::string bytes,
                                                SuccessCallback onSuccess,
                                                std::optional<platform::HttpHeaders> inHeaders,
                                                bool needToUseAddHeaders, FailureCallback onFailed,
                                                FailureCallback onNetworkError) {
  const std::string url = serverUrl + api;
  platform::Log(url);
  const std::string guid = NewGuid();

  platform::HttpHeaders headers;
  if (inHeaders) {
    headers = *inHeaders;
    if (needToUseAddHeaders) AddToHeaders(headers, guid);
  } else {
    // Headerless requests wait for the first login reply.
    co_await engine::WaitUntil([] { return DefaultHeaders.has_value(); });
    // Copied after the wait, so the request carries the token current at that moment; a later
    // UpdateDefaultHeaders does not change it.
    headers = *DefaultHeaders;
    AddToHeaders(headers, guid);
  }

  platform::HttpRequest request;
  if (!platform::ParseMethod(method, request.method)) {
    platform::Log("Unknown request method " + method);
    // An unknown method ends the task without calling any callback.
    co_return;
  }
  request.url = url;
  // A GET drops the bytes it was given.
  if (request.method != platform::HttpMethod::Get) request.body = std::move(bytes);
  // Has to come before the move below, which takes the headers away.
  for (const auto& [name, value] : headers) platform::Log(name + " " + value);
  request.headers = std::move(headers);
  request.expect100Continue = false;
  request.chunkedTransfer = false;
  request.timeoutSeconds = requestTimeout;

  platform::HttpOperation operation = GameHttp().Send(std::move(request));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();

  std::optional<ErrorMessage> error = TryDetectServerError(response);
  // A network error is handled first, whatever the detection found. Otherwise an error counts only
  // if it has a message: one with an empty message goes to onSuccess with the body.
  if (response.IsNetworkError()) {
    platform::Log("request.isNetworkError == true \n request guid: " + guid);
    if (auto* window = errorWindow.Get()) window->SetActive(true);
    if (onNetworkError) onNetworkError();
  } else if (!error || error->message.empty()) {
    if (onSuccess) onSuccess(response.body);
  } else {
    // Stored before onFailed runs, so the callback can read the reason from it.
    lastServerError = *error;
    if (onFailed) onFailed();
    platform::Log("here we have error " + error->message);
  }
}

// Passes no headers, so the request waits for the first login; a server error is only stored and
// logged, as there is no failure callback.
engine::Task ServerController::IE_GetRequest(std::string api, SuccessCallback onSuccess) {
  co_await IE_CreateRequest(std::string("GET"), std::move(api), {}, std::move(onSuccess), std::nullopt, false,
                            nullptr);
}

engine::Task ServerController::IE_GetRequest(std::string api, SuccessCallback onSuccess,
                                             FailureCallback onFailed) {
  co_await IE_CreateRequest(std::string("GET"), std::move(api), {}, std::move(onSuccess), std::nullopt, false,
                            std::move(onFailed));
}

// Headers given here let the request go out before any login; std::nullopt makes it wait like the
// other overloads.
engine::Task ServerController::IE_GetRequest(std::string api, SuccessCallback onSuccess,
                                             std::optional<platform::HttpHeaders> inHeaders,
                                             bool needToUseAddHeaders, FailureCallback onFailed) {
  co_await IE_CreateRequest(std::string("GET"), std::move(api), {}, std::move(onSuccess),
                            std::move(inHeaders), needToUseAddHeaders, std::move(onFailed));
}

engine::Task ServerController::IE_PostRequest(std::string api, std::string bytes, SuccessCallback onSuccess,
                                              std::optional<platform::HttpHeaders> inHeaders,
                                              bool needToUseAddHeaders, FailureCallback onFailed,
                                              FailureCallback onNetworkError) {
  co_await IE_CreateRequest(std::string("POST"), std::move(api), std::move(bytes), std::move(onSuccess),
                            std::move(inHeaders), needToUseAddHeaders, std::move(onFailed),
                            std::move(onNetworkError));
}

void ServerController::UpdateDefaultHeaders() {
  // Replaces the whole set, so access_token must be assigned first. The zone offset is read anew
  // on each call.
  DefaultHeaders = platform::HttpHeaders{
      {"Authorization", "Bearer " + access_token},
      {"Content-Type", "application/json"},
      {"zoneOffsetInHours", ZoneOffsetInHours(platform::TimeZoneOffsetMinutes())},
  };
}

std::optional<ErrorMessage> ServerController::TryDetectServerError(const platform::HttpResponse& request) {
  return DetectServerError(request);
}

void ServerController::AddToHeaders(platform::HttpHeaders&, const std::string&) {}

void ServerController::HideErrorWindow() {
  if (auto* window = errorWindow.Get()) window->SetActive(false);
}

}  // namespace rebus
