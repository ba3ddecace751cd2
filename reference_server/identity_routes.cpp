/*
 * Handles the password-grant token request as a chain of checks, each ending in its own error
 * reply: form type, grant, client, password, admin role. Once all have passed, a random secret is
 * made, its digest goes to the store, and the reply carries a token built from the row and the
 * secret. Success and error replies alike are marked no-store, since a cache must not keep them.
 */
#include "reference_server/identity_routes.h"

#include <httplib.h>

#include <algorithm>

#include "reference_server/form_body.h"
#include "reference_server/password_hash.h"
#include "reference_server/route_helpers.h"
#include "reference_server/secure_random.h"

namespace refserver {

namespace {

// An OAuth error reply that is also an error record of the game server.
void SendTokenError(httplib::Response& res, int status, std::string_view error,
                    std::string_view description) {
  nlohmann::ordered_json reply;
  reply["error"] = error;
  reply["error_description"] = description;
  reply["title"] = error;
  reply["message"] = description;
  SendRecord(res, reply, status);
  res.set_header("Cache-Control", "no-store");
}

void IssueToken(ServerContext& ctx, const std::string& dummyHash, const httplib::Request& req,
                httplib::Response& res) {
  std::string type = req.get_header_value("Content-Type");
  // A prefix test, so "application/x-www-form-urlencoded; charset=UTF-8" passes too; a missing
  // header reads as empty and is refused.
  if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
    SendTokenError(res, 400, "invalid_request", "The body must be an URL-encoded form");
    return;
  }
  FormFields form = ParseForm(req.body);
  if (FormValue(form, "grant_type") != "password") {
    SendTokenError(res, 400, "unsupported_grant_type", "Only the password grant is supported");
    return;
  }
  if (FormValue(form, "client_id") != ctx.config.clientId) {
    SendTokenError(res, 401, "invalid_client", "Unknown client");
    return;
  }
  std::string username = FormValue(form, "username");
  std::string password = FormValue(form, "password");
  const IdentityUser* user = FindIdentityUser(ctx.config, username);
  // An unknown user costs the same hashing time as a wrong password.
  bool valid = VerifyPassword(password, user != nullptr ? user->passwordHash : dummyHash) && user != nullptr;
  // An unknown name and a wrong password get the same reply, so a caller cannot tell which names
  // exist. Past this point user is not null.
  if (!valid) {
    SendTokenError(res, 400, "invalid_grant", "Invalid user credentials");
    return;
  }
  if (std::find(user->roles.begin(), user->roles.end(), "admin") == user->roles.end()) {
    SendTokenError(res, 403, "access_denied", "The user has no administrator rights");
    return;
  }
  auto secret = NewTokenSecret();
  auto session = RandomHex(16);
  int64_t now = ctx.clock.Now();
  std::optional<int64_t> row;
  // Only the digest is stored, so the store's rows cannot be turned back into tokens. If either
  // random draw or the store fails, row stays empty and the client gets the 503 below.
  if (secret && session)
    row = ctx.store.StoreAdminToken(Sha256Hex(*secret), user->username, now + ctx.config.adminTokenSeconds);
  if (!row) {
    SendTokenError(res, 503, "temporarily_unavailable", "No token could be made; try again");
    return;
  }
  nlohmann::ordered_json reply;
  reply["access_token"] = MakeToken(*row, *secret);
  reply["expires_in"] = ctx.config.adminTokenSeconds;
  // The reply holds no refresh token, so the client must log in again after expiry.
  reply["refresh_expires_in"] = 0;
  reply["token_type"] = "Bearer";
  reply["session_state"] = *session;
  reply["scope"] = "openid";
  SendRecord(res, reply);
  res.set_header("Cache-Control", "no-store");
}

}  // namespace

void RegisterIdentityRoutes(httplib::Server& server, ServerContext& ctx) {
  // A hash of a random password, checked when the user name is unknown.
  std::string dummyHash = HashPassword(RandomHex(16).value_or("x"));
  // The handler keeps its own copy of dummyHash but only a reference to ctx, which must outlive
  // the server.
  server.Post(
      "/auth/realms/pictavo/protocol/openid-connect/token",
      Guarded([&ctx, dummyHash](const auto& req, auto& res) { IssueToken(ctx, dummyHash, req, res); }));
}

}  // namespace refserver
