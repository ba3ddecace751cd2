// The bearer-token check shared by player and administrator endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "reference_server/bearer_token.h"
#include "reference_server/route_helpers.h"
#include "reference_server/secure_random.h"

namespace refserver {
namespace {

// Runs the check against a real database file and a clock set to 1'000'000, so the expiry times in
// the tests are written as offsets from that number.
class TokenCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random part keeps tests that run at the same time from opening one another's database.
    path = std::filesystem::temp_directory_path() / ("token-check-" + RandomHex(8).value() + ".db");
    ASSERT_FALSE(ctx.db.Open(path.string()).has_value());
    // Both calls return an error or nothing, so an empty result means success. The tables can be
    // made only once the database is open.
    ASSERT_FALSE(ctx.store.CreateTables().has_value());
    ctx.clock = ServerClock(1'000'000);
  }
  void TearDown() override {
    // The files beside the database go too; remove just returns false for one that was never
    // created.
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path.string() + suffix);
  }
  httplib::Request WithToken(const std::string& token) {
    httplib::Request req;
    req.headers.emplace("Authorization", "Bearer " + token);
    return req;
  }
  std::filesystem::path path;
  ServerContext ctx;
};

TEST_F(TokenCheckTest, AdminTokensPassOnlyTheAdminCheckUntilTheyExpire) {
  const std::string liveSecret(48, 'a'), oldSecret(48, 'b');
  // The store receives only the secret's hash. One session has 60 seconds left, the other ended
  // one second ago.
  auto live = ctx.store.StoreAdminToken(Sha256Hex(liveSecret), "admin", 1'000'000 + 60);
  auto old = ctx.store.StoreAdminToken(Sha256Hex(oldSecret), "admin", 1'000'000 - 1);
  ASSERT_TRUE(live && old);
  // A token joins the stored session with the plain secret, so neither part is enough alone.
  std::string liveToken = MakeToken(*live, liveSecret);
  httplib::Response res;
  auto owner = RequireToken(ctx, WithToken(liveToken), res, "admin");
  ASSERT_TRUE(owner.has_value());
  EXPECT_EQ(owner->subject, "admin");
  // An administrator's token belongs to no player account.
  EXPECT_FALSE(owner->accountId.has_value());

  // The right role only, unexpired, with the session's own secret, written exactly.
  for (auto [token, role] : {std::pair{liveToken, std::string("player")},
                             {MakeToken(*old, oldSecret), "admin"},
                             {MakeToken(*live, oldSecret), "admin"},
                             {MakeToken(*old, liveSecret), "admin"},
                             {liveToken + "0", "admin"},
                             {liveToken.substr(1), "admin"},
                             {std::string(16, '0') + liveSecret, "admin"},
                             {std::string("not-a-token"), "admin"}}) {
    // A fresh response for each case, so a 401 left by an earlier one cannot hide a missing
    // refusal. The cases vary one thing at a time: the role, the expiry, a secret taken from the
    // other session, a character added or cut off, an unknown session and text with no token form.
    httplib::Response refused;
    EXPECT_FALSE(RequireToken(ctx, WithToken(token), refused, role).has_value()) << token << " " << role;
    EXPECT_EQ(refused.status, 401);
    EXPECT_NE(refused.body.find("\"message\""), std::string::npos);
  }
}

TEST_F(TokenCheckTest, PlayerTokensNameTheirAccount) {
  auto account = ctx.store.CreateAccount("device-1", 1'000'000);
  ASSERT_TRUE(account.has_value());
  const std::string secret(48, 'c');
  // The session is given an end 60 seconds after the login time, so it is still live when checked.
  auto login = ctx.store.Login("device-1", {}, Sha256Hex(secret), 1'000'000 + 60, 1'000'000);
  ASSERT_TRUE(login.account);
  std::string token = MakeToken(login.session, secret);
  httplib::Response res;
  auto player = RequirePlayer(ctx, WithToken(token), res);
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->deviceId, "device-1");
  // The same token that has just passed as a player's must not open administrator endpoints.
  httplib::Response refused;
  EXPECT_FALSE(RequireToken(ctx, WithToken(token), refused, "admin").has_value());
}

}  // namespace
}  // namespace refserver
