#pragma once

// Every direct request of the authoring tool, built as the game server and the identity server expect
// them. Direct requests set no time-out of their own (the client's stall limit still ends a silent one).

#include <string>

#include "authoring/admin_records.h"
#include "platform/http_request.h"
#include "platform/http_response.h"

namespace PictavoNewMode {

// File names and type of the uploaded pictures.
inline constexpr const char* kCardFileName = "cardImage.png";
inline constexpr const char* kDailyFileName = "screenShot.png";
inline constexpr const char* kPngType = "image/png";

// POST host + "/users/login" with {"deviceId": id}.
platform::HttpRequest BoxLoginRequest(const std::string& host, const std::string& id);
// GET host + "/admin-panel/multi-card-rebuses" with the bearer token.
platform::HttpRequest BoxListRequest(const std::string& host, const std::string& token);
// POST host + "/admin-panel/multi-card-rebuses/boxes" with the NewBox record.
platform::HttpRequest NewBoxRequest(const std::string& host, const std::string& token,
                                    const records::NewBox& box);
// POST host + "/admin-panel/multi-card-rebuses" with the NewRebus record.
platform::HttpRequest NewRebusRequest(const std::string& host, const std::string& token,
                                      const records::NewRebus& rebus);
// POST host + "/admin-panel/multi-card-rebuses/cards": a multipart form of "picture" (the PNG as
// "cardImage.png"), then "box", "inBoxOrder" and "cardOrder" as decimal text.
platform::HttpRequest NewCardRequest(const std::string& host, const std::string& token,
                                     const records::NewCard& card);
// POST serverUrl + "/admin-panel/rebuses/daily": a multipart form of "rebusWord", "coinsReward",
// "rebusDate", then "picture" (the PNG as "screenShot.png").
platform::HttpRequest DailyUploadRequest(const std::string& serverUrl, const std::string& token,
                                         const std::string& word, const std::string& prize,
                                         const std::string& date, std::string png);
// POST authServerUrl + the token path: the password grant of the identity server's administrator.
platform::HttpRequest IdentityTokenRequest(const std::string& authServerUrl, const std::string& user,
                                           const std::string& password);
// GET of a picture's absolute address, read as an image.
platform::HttpRequest PictureRequest(const std::string& url);

// The result name of a finished request: "Success", "ConnectionError", "ProtocolError" or
// "DataProcessingError" ("InProgress" before it ends).
std::string ResultName(const platform::HttpResponse& response);
// The message of an error record in the reply, else the transport's error text; empty on success.
std::string ReplyError(const platform::HttpResponse& response);

}  // namespace PictavoNewMode
