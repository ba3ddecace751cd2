/*
 * Serves the account routes: creating a player, creating an administrator and logging in. Each
 * handler first gets the device id through ReadDeviceId, which has already sent the error reply
 * when it returns none, so the handler just returns. The administrator and login handlers then ask
 * a per-address attempt counter in the shared ServerContext whether the caller must wait, and
 * report wrong codes or unknown devices back to it. Accounts and sessions live in ctx.store, and a
 * successful login answers with a token whose secret the store sees only as a hash.
 */
#include "reference_server/account_routes.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/text.h"
#include "reference_server/civil_date.h"
#include "reference_server/error_reply.h"
#include "reference_server/password_hash.h"
#include "reference_server/route_helpers.h"
#include "reference_server/secure_random.h"

namespace refserver {

namespace {

constexpr size_t kMaxDeviceIdLength = 256;

// The "deviceId" of a GuestToken body; otherwise a 400 error record and none.
std::optional<std::string> ReadDeviceId(const httplib::Request& req, httplib::Response& res) {
  auto body = ReadJsonObject(req, res);
  if (!body) return std::nullopt;
  auto it = body->find("deviceId");
  if (it == body->end() || !it->is_string() || it->get<std::string>().empty()) {
    SendError(res, 400, StatusTitle(400), "\"deviceId\" must be a non-empty text");
    return std::nullopt;
  }
  std::string id = it->get<std::string>();
  // The limit counts bytes, not characters: 256 bytes hold 128 Cyrillic letters of two bytes each.
  if (id.size() > kMaxDeviceIdLength || !platform::IsValidUtf8(id)) {
    SendError(res, 400, StatusTitle(400), "\"deviceId\" is too long");
    return std::nullopt;
  }
  return id;
}

// An optional number from a header. The whole text must be a non-negative decimal: "12" gives 12,
// while "", "12a", "-1" and a number past 64 bits give none, the same as an absent header.
std::optional<int64_t> ReadCount(const httplib::Request& req, const char* header) {
  if (!req.has_header(header)) return std::nullopt;
  std::string text = req.get_header_value(header);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

void CreateUser(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto deviceId = ReadDeviceId(req, res);
  if (!deviceId) return;
  auto account = ctx.store.CreateAccount(*deviceId, ctx.clock.Now());
  if (!account) {
    SendError(res, 409, StatusTitle(409), "User already exists");
    return;
  }
  nlohmann::ordered_json user;
  user["username"] = account->username;
  user["deviceId"] = account->deviceId;
  SendRecord(res, user, 201);
}

// An administrator's account is its device id followed by the six-digit code.
constexpr size_t kCodeDigits = 6;

void CreateAdmin(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto deviceId = ReadDeviceId(req, res);
  if (!deviceId) return;
  std::string address = AddressKey(req.remote_addr);
  int64_t now = ctx.clock.Now();
  // Asked before the code is looked at, so an address that has to wait is refused even with the
  // right code.
  if (auto wait = ctx.codeAttempts.WaitFor(address, now)) {
    SendTooMany(res, *wait, "Too many wrong administrator codes");
    return;
  }
  // Without a configured hash no code can match, so this refusal is not counted as a wrong
  // attempt.
  if (ctx.config.adminCodeHash.empty()) {
    SendError(res, 403, StatusTitle(403), "This server makes no administrator accounts");
    return;
  }
  std::string_view id = *deviceId;
  // "tablet123456" yields the code "123456". An id of six characters or fewer yields an empty
  // code, so something must stand before the digits.
  std::string_view code = id.size() > kCodeDigits ? id.substr(id.size() - kCodeDigits) : std::string_view();
  bool digits = code.size() == kCodeDigits &&
                std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
  // The hash is checked only when the six characters are digits, but a malformed code counts as a
  // failed attempt too.
  if (!digits || !VerifyPassword(code, ctx.config.adminCodeHash)) {
    ctx.codeAttempts.Failed(address, now);
    SendError(res, 403, StatusTitle(403), "The administrator code is wrong");
    return;
  }
  Account account;
  // The account is stored under the full id, code included, so later logins must send that same
  // text. Only Created goes on to the reply.
  switch (ctx.store.CreateAccountChecked(*deviceId, now, "admin", account)) {
    case CreateOutcome::Exists:
      SendError(res, 409, StatusTitle(409), "User already exists");
      return;
    case CreateOutcome::Failed:
      SendError(res, 500, StatusTitle(500), "The account could not be stored; try again");
      return;
    case CreateOutcome::Created:
      break;
  }
  nlohmann::ordered_json user;
  user["username"] = account.username;
  user["deviceId"] = account.deviceId;
  SendRecord(res, user, 201);
}

void LoginUser(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto deviceId = ReadDeviceId(req, res);
  if (!deviceId) return;
  std::string address = AddressKey(req.remote_addr);
  if (auto wait = ctx.unknownLogins.WaitFor(address, ctx.clock.Now())) {
    SendTooMany(res, *wait, "Too many logins of unknown devices");
    return;
  }
  // Facts the client reports, plus the administrator grant, which comes from the server's
  // configuration and not from the request. A missing or malformed count stays empty and does not
  // fail the login.
  LoginFacts facts;
  facts.grantAdmin = IsAdminDevice(ctx.config, *deviceId);
  facts.coins = ReadCount(req, "coins");
  facts.rebusesDone = ReadCount(req, "rebusesDone");
  if (req.has_header("timeZone")) facts.zoneHours = ParseZoneText(req.get_header_value("timeZone"));
  auto secret = NewTokenSecret();
  if (!secret) {
    SendError(res, 503, StatusTitle(503), "No token could be made; try again");
    return;
  }
  int64_t now = ctx.clock.Now();
  auto sessionState = RandomHex(16);
  // The store receives the hash and the expiry time: at 1000 with a lifetime of 3600 seconds, that
  // is 4600. The plain secret goes only into the token sent back.
  LoginResult login =
      ctx.store.Login(*deviceId, facts, Sha256Hex(*secret), now + ctx.config.playerTokenSeconds, now);
  // The authoring tool's box side only ever logs in: the account of a device the operator granted is made
  // on its first login.
  if (!login.account && !login.failed && facts.grantAdmin && ctx.store.CreateAccount(*deviceId, now, "admin"))
    login = ctx.store.Login(*deviceId, facts, Sha256Hex(*secret), now + ctx.config.playerTokenSeconds, now);
  auto& [account, session, failed] = login;
  // Tested before the missing account, so a storage failure is not counted against the address as
  // an unknown device.
  if (failed) {
    SendError(res, 500, StatusTitle(500), "The login could not be stored; try again");
    return;
  }
  if (!account) {
    ctx.unknownLogins.Failed(address, now);
    SendError(res, 404, StatusTitle(404), "User not found");
    return;
  }
  // The token stays the last member: clients cut it out of the text after "Token":".
  nlohmann::ordered_json reply;
  reply["expires_in"] = ctx.config.playerTokenSeconds;
  reply["refresh_expires_in"] = 0;
  reply["refresh_token"] = "";
  reply["token_type"] = "Bearer";
  reply["NotBeforePolicy"] = 0;
  reply["session_state"] = sessionState.value_or("");
  reply["scope"] = account->role;
  // ordered_json writes members in the order they were added, so a new member must be set above
  // this one.
  reply["accessToken"] = MakeToken(session, *secret);
  SendRecord(res, reply);
}

}  // namespace

// The handlers keep a reference to ctx, so it must outlive the server's use of these routes.
void RegisterAccountRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Post("/users", Guarded([&ctx](const auto& req, auto& res) { CreateUser(ctx, req, res); }));
  server.Post("/users/login", Guarded([&ctx](const auto& req, auto& res) { LoginUser(ctx, req, res); }));
  server.Post("/users/admins", Guarded([&ctx](const auto& req, auto& res) { CreateAdmin(ctx, req, res); }));
}

}  // namespace refserver
