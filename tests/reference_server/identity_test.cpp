// The identity server's password grant.
#include <gtest/gtest.h>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

constexpr const char* kTokenPath = "/auth/realms/pictavo/protocol/openid-connect/token";

// Adds one helper to the shared server suite. The tests change only the field they are about and
// leave the client id and grant type to the defaults.
class IdentityTest : public SharedServerTest<IdentityTest> {
 protected:
  // `Params` are sent as a URL-encoded form, which is the kind of body the token path accepts.
  httplib::Result Grant(const std::string& user, const std::string& password,
                        const std::string& client_id = "pictavo-server",
                        const std::string& grant = "password") {
    httplib::Params form{
        {"grant_type", grant}, {"client_id", client_id}, {"username", user}, {"password", password}};
    return client->Post(kTokenPath, form);
  }
};

TEST_F(IdentityTest, AdminWithTheRightPasswordGetsABearerToken) {
  auto res = Grant("admin", kAdminPassword);
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  auto reply = Json(res->body);
  EXPECT_GE(reply.value("access_token", "").size(), 32u);
  EXPECT_EQ(reply.value("token_type", ""), "Bearer");
  EXPECT_EQ(reply.value("expires_in", 0), 600);
  // An error record needs both a message and a title, so a granted token must come without that
  // pair.
  EXPECT_FALSE(IsErrorRecord(res->body));
  // An administrator token is no player's account.
  auto player = client->Get("/calendar/today", Bearer(reply.value("access_token", "")));
  ASSERT_TRUE(player);
  EXPECT_EQ(player->status, 401);
}

// Each row departs from a good grant in one field. A wrong password and an unknown user get the
// same 400 "invalid_grant", so the reply does not tell which was wrong. "viewer" has the right
// password and is still refused, with 403.
TEST_F(IdentityTest, WrongCredentialsClientsAndGrantsAreRefused) {
  struct Case {
    const char* user;
    std::string password;
    const char* clientId;
    const char* grant;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {"admin", "wrong", "pictavo-server", "password", 400, "invalid_grant"},
      {"admin", "", "pictavo-server", "password", 400, "invalid_grant"},
      {"nobody", kAdminPassword, "pictavo-server", "password", 400, "invalid_grant"},
      {"admin", kAdminPassword, "other-client", "password", 401, "invalid_client"},
      {"admin", kAdminPassword, "pictavo-server", "client_credentials", 400, "unsupported_grant_type"},
      {"viewer", kAdminPassword, "pictavo-server", "password", 403, "access_denied"},
  };
  for (const auto& c : cases) {
    auto res = Grant(c.user, c.password, c.clientId, c.grant);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << c.user << " " << c.clientId << " " << c.grant;
    auto reply = Json(res->body);
    // A refusal has two faces: the short `error` code that OAuth clients read, and the message and
    // title of the server's own error record.
    EXPECT_EQ(reply.value("error", ""), c.error);
    EXPECT_FALSE(reply.contains("access_token"));
    EXPECT_TRUE(IsErrorRecord(res->body));
  }
}

// "invalid_request", where wrong credentials give "invalid_grant", shows that the JSON body was
// not taken for a failed login.
TEST_F(IdentityTest, AJsonBodyIsNotAForm) {
  auto res = client->Post(kTokenPath, R"({"grant_type":"password","username":"admin"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(Json(res->body).value("error", ""), "invalid_request");
}

}  // namespace
}  // namespace refserver_test
