/*
 * Shared steps of the route handlers: catching exceptions, reading JSON bodies and numbers,
 * checking bearer tokens and sending replies. The functions that read a body or check a token
 * return an empty optional after they have already put the error reply into the response, so a
 * handler that gets none has to return without writing to it again. The token checks share one
 * path: BearerToken cuts the text from the header, ReadToken turns it into a key, and the store
 * looks the key up with the server clock's current time.
 */
#include "reference_server/route_helpers.h"

#include <httplib.h>

#include <charconv>
#include <exception>
#include <iostream>

#include "reference_server/error_reply.h"
#include "reference_server/form_body.h"
#include "reference_server/json_depth.h"
#include "reference_server/secure_random.h"

namespace refserver {

RouteHandler Guarded(RouteHandler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      handler(req, res);
    } catch (const std::exception& e) {
      // The exception's text goes to the server's console only; the client gets the same general
      // message as in the branch below.
      std::cerr << "handler of " << req.method << " " << req.path << " failed: " << e.what() << "\n";
      SendError(res, 500, StatusTitle(500), "The server could not handle the request");
    } catch (...) {
      std::cerr << "handler of " << req.method << " " << req.path << " failed\n";
      SendError(res, 500, StatusTitle(500), "The server could not handle the request");
    }
  };
}

void SendRecord(httplib::Response& res, const nlohmann::ordered_json& record, int status) {
  res.status = status;
  // Texts with invalid UTF-8 would make a default dump throw; the replace handler sends a
  // substitute character instead.
  res.set_content(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

std::optional<nlohmann::ordered_json> ReadJsonObject(const httplib::Request& req, httplib::Response& res) {
  if (req.body.size() > kMaxJsonBodyBytes) {
    SendError(res, 413, StatusTitle(413), "The body is larger than 1 MiB");
    return std::nullopt;
  }
  // Checked before parsing, so an overly nested text is refused before a tree of values is built
  // from it.
  if (!JsonNestingWithin(req.body)) {
    SendError(res, 400, StatusTitle(400),
              "The body nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which the next check
  // turns into a 400 together with arrays and plain values.
  auto json = nlohmann::ordered_json::parse(req.body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    SendError(res, 400, StatusTitle(400), "The body must be a JSON object");
    return std::nullopt;
  }
  return json;
}

std::string PictureUrl(const ServerContext& ctx, const std::string& picture) {
  std::string url = ctx.publicUrl + "/pictures";
  size_t start = 0;
  // Encodes segment by segment so that the slashes stay separators: "boxes/b01.png" gives "/boxes"
  // (end 5), then "/b01.png" (end 13), and start 14 ends the loop. Because of "<=", an empty name
  // or a trailing slash still adds a final "/".
  while (start <= picture.size()) {
    size_t end = picture.find('/', start);
    if (end == std::string::npos) end = picture.size();
    url += "/" + UrlEncode(std::string_view(picture).substr(start, end - start));
    start = end + 1;
  }
  return url;
}

std::optional<int> ReadNumber(std::string_view text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: for "12a" parsing stops before the 'a', so end differs
  // and none is returned. A leading '+' or blank and a value too large for int set ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

namespace {

// The token of an "Authorization: Bearer" header; otherwise a 401 error record and none.
std::optional<std::string> BearerToken(const httplib::Request& req, httplib::Response& res) {
  std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  // A header that is just the scheme, with no token behind it, is refused too; the scheme is
  // compared with exact case.
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) {
    SendError(res, 401, StatusTitle(401), "A bearer token is required");
    return std::nullopt;
  }
  return header.substr(kScheme.size());
}

}  // namespace

std::optional<TokenOwner> RequireToken(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res, std::string_view role) {
  auto token = BearerToken(req, res);
  if (!token) return std::nullopt;
  auto key = ReadToken(*token);
  // A token text that gives no key skips the store and ends in the same 401 as an unknown token or
  // one of another role.
  auto owner = key ? ctx.store.FindToken(*key, ctx.clock.Now()) : std::nullopt;
  if (!owner || owner->role != role) {
    SendError(res, 401, StatusTitle(401), "The token is not valid");
    return std::nullopt;
  }
  return owner;
}

std::optional<TokenOwner> RequireAdmin(ServerContext& ctx, const httplib::Request& req,
                                       httplib::Response& res) {
  auto token = BearerToken(req, res);
  if (!token) return std::nullopt;
  auto key = ReadToken(*token);
  auto owner = key ? ctx.store.FindToken(*key, ctx.clock.Now()) : std::nullopt;
  // Unlike RequireToken, this tells an unknown token (401) from a known one whose role is not
  // "admin" (403).
  if (!owner) {
    SendError(res, 401, StatusTitle(401), "The token is not valid");
    return std::nullopt;
  }
  if (owner->role != "admin") {
    SendError(res, 403, StatusTitle(403), "The token has no administrator rights");
    return std::nullopt;
  }
  return owner;
}

void SendTooMany(httplib::Response& res, int64_t waitSeconds, std::string_view what) {
  SendError(res, 429, StatusTitle(429),
            std::string(what) + "; try again in " + std::to_string(waitSeconds) + " s");
  // Repeats the wait from the message in a form that clients can read without parsing the text.
  res.set_header("Retry-After", std::to_string(waitSeconds));
}

std::optional<Account> RequirePlayer(ServerContext& ctx, const httplib::Request& req,
                                     httplib::Response& res) {
  auto token = BearerToken(req, res);
  if (!token) return std::nullopt;
  auto key = ReadToken(*token);
  auto account = key ? ctx.store.PlayerForToken(*key, ctx.clock.Now()) : std::nullopt;
  // The reply is set here and the empty account is returned below, so the caller sees the failure.
  if (!account) SendError(res, 401, StatusTitle(401), "The token is not valid");
  return account;
}

}  // namespace refserver
