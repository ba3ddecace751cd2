#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reference_server/game_store.h"
#include "reference_server/server_context.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace refserver {

// A request handler.
using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// Wraps a handler so that an escaping exception becomes a 500 error record.
RouteHandler Guarded(RouteHandler handler);
// Sets a record as the JSON body with status 200.
void SendRecord(httplib::Response& res, const nlohmann::ordered_json& record, int status = 200);
// Largest JSON body a handler reads.
inline constexpr size_t kMaxJsonBodyBytes = 1024 * 1024;

// Reads the body as a JSON object (at most 1 MiB, nested at most kMaxJsonDepth levels); otherwise sends a 400
// error record and returns none.
std::optional<nlohmann::ordered_json> ReadJsonObject(const httplib::Request& req, httplib::Response& res);
// Checks the "Authorization: Bearer" token of a request for a role ("player" or "admin"); otherwise sends a
// 401 error record and returns none.
std::optional<TokenOwner> RequireToken(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res, std::string_view role);
// The absolute address of a file below the server's pictures folder ("boxes/b01.png").
std::string PictureUrl(const ServerContext& ctx, const std::string& picture);
// A decimal number of a path segment or form field within [low, high]; none otherwise.
std::optional<int> ReadNumber(std::string_view text, int low, int high);
// The owner of an administrator's token; otherwise a 401 error record (no token, or none the server
// issued) or a 403 one (a token without administrator rights), and none.
std::optional<TokenOwner> RequireAdmin(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res);
// A 429 error record telling how long to wait.
void SendTooMany(httplib::Response& res, int64_t waitSeconds, std::string_view what);
// The account behind a player token; otherwise a 401 error record and none.
std::optional<Account> RequirePlayer(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);

}  // namespace refserver
