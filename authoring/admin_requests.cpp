/*
 * Builds HTTP requests without sending them, and turns responses into short texts for the log or
 * the screen. The builders start from Direct, which sets method, address and time-out, then add
 * what the call needs: a bearer header, a JSON, form or multipart body, or an image reply. The two
 * logins and the picture fetch carry no token; the other calls take one from the caller.
 * AdminScript sends the daily upload and the identity login, and shows ReplyError when they fail.
 */
#include "authoring/admin_requests.h"

#include "platform/http_body.h"
#include "platform/records.h"
#include "server/server_records.h"

namespace PictavoNewMode {
namespace {

// Shared start of the requests built here; the url is taken by value and moved on, so a temporary
// such as host + path is not copied again.
platform::HttpRequest Direct(platform::HttpMethod method, std::string url) {
  platform::HttpRequest request;
  request.method = method;
  request.url = std::move(url);
  request.timeoutSeconds = 0;
  return request;
}

void SetBearer(platform::HttpRequest& request, const std::string& token) {
  request.headers["Authorization"] = "Bearer " + token;
}

// Serves NewBox and NewRebus, whose Fields overloads in admin_records.h name the JSON members.
// BoxLoginRequest sets up its body by hand instead, because this helper always adds a bearer
// header.
template <class Record>
platform::HttpRequest JsonPost(std::string url, const std::string& token, const Record& record) {
  platform::HttpRequest request = Direct(platform::HttpMethod::Post, std::move(url));
  request.headers["Content-Type"] = "application/json";
  SetBearer(request, token);
  request.body = platform::WriteRecord(record);
  return request;
}

}  // namespace

platform::HttpRequest BoxLoginRequest(const std::string& host, const std::string& id) {
  platform::HttpRequest request = Direct(platform::HttpMethod::Post, host + "/users/login");
  request.headers["Content-Type"] = "application/json";
  request.body = platform::WriteRecord(records::Login{id});
  return request;
}

platform::HttpRequest BoxListRequest(const std::string& host, const std::string& token) {
  platform::HttpRequest request = Direct(platform::HttpMethod::Get, host + "/admin-panel/multi-card-rebuses");
  SetBearer(request, token);
  return request;
}

platform::HttpRequest NewBoxRequest(const std::string& host, const std::string& token,
                                    const records::NewBox& box) {
  return JsonPost(host + "/admin-panel/multi-card-rebuses/boxes", token, box);
}

platform::HttpRequest NewRebusRequest(const std::string& host, const std::string& token,
                                      const records::NewRebus& rebus) {
  return JsonPost(host + "/admin-panel/multi-card-rebuses", token, rebus);
}

platform::HttpRequest NewCardRequest(const std::string& host, const std::string& token,
                                     const records::NewCard& card) {
  platform::HttpRequest request =
      Direct(platform::HttpMethod::Post, host + "/admin-panel/multi-card-rebuses/cards");
  SetBearer(request, token);
  // The card is a const reference, so its PNG bytes are copied into the form; DailyUploadRequest
  // owns its png and can move it.
  platform::SetMultipartBody(request, {
                                          {"picture", card.picture, kCardFileName, kPngType},
                                          {"box", std::to_string(card.box), "", ""},
                                          {"inBoxOrder", std::to_string(card.inBoxOrder), "", ""},
                                          {"cardOrder", std::to_string(card.cardOrder), "", ""},
                                      });
  return request;
}

// Word, prize and date are sent exactly as given; AdminScript checks them with CheckDailyFields
// and formats word and prize before calling.
platform::HttpRequest DailyUploadRequest(const std::string& serverUrl, const std::string& token,
                                         const std::string& word, const std::string& prize,
                                         const std::string& date, std::string png) {
  platform::HttpRequest request =
      Direct(platform::HttpMethod::Post, serverUrl + "/admin-panel/rebuses/daily");
  SetBearer(request, token);
  platform::SetMultipartBody(request, {
                                          {"rebusWord", word, "", ""},
                                          {"coinsReward", prize, "", ""},
                                          {"rebusDate", date, "", ""},
                                          {"picture", std::move(png), kDailyFileName, kPngType},
                                      });
  return request;
}

platform::HttpRequest IdentityTokenRequest(const std::string& authServerUrl, const std::string& user,
                                           const std::string& password) {
  platform::HttpRequest request = Direct(
      platform::HttpMethod::Post, authServerUrl + "/auth/realms/pictavo/protocol/openid-connect/token");
  platform::SetFormBody(request, {{"grant_type", "password"},
                                  {"client_id", "pictavo-server"},
                                  {"username", user},
                                  {"password", password}});
  return request;
}

platform::HttpRequest PictureRequest(const std::string& url) {
  platform::HttpRequest request = Direct(platform::HttpMethod::Get, url);
  request.replyKind = platform::HttpReplyKind::Image;
  return request;
}

// The names are not always the enumerator's own: NetworkError becomes "ConnectionError".
std::string ResultName(const platform::HttpResponse& response) {
  switch (response.result) {
    case platform::HttpResult::InProgress:
      return "InProgress";
    case platform::HttpResult::Success:
      return "Success";
    case platform::HttpResult::NetworkError:
      return "ConnectionError";
    case platform::HttpResult::ProtocolError:
      return "ProtocolError";
    case platform::HttpResult::DataProcessingError:
      return "DataProcessingError";
  }
  // Reached only when result holds a value outside the cases above; it then counts as unfinished.
  return "InProgress";
}

// Picks the most telling text available. A failed reply whose body is a record with message "Date
// taken" gives "Date taken"; an unreadable body with transport error "timeout" gives "timeout";
// with neither, a ProtocolError gives "ProtocolError", so a failure never yields an empty text.
std::string ReplyError(const platform::HttpResponse& response) {
  if (response.result == platform::HttpResult::Success) return {};
  rebus::ErrorMessage error;
  if (platform::ReadRecord(response.body, error) && !error.message.empty()) return error.message;
  return response.error.empty() ? ResultName(response) : response.error;
}

}  // namespace PictavoNewMode
