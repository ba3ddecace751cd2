// The bearer-token check shared by player and administrator endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "reference_server/route_helpers.h"
#include "reference_server/secure_random.h"

namespace refserver {
namespace {

// Each test gets its own database file and a clock set to 1'000'000, from which the expiry times
// below are counted.
class TokenCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() / ("token-check-" + RandomHex(8).value() + ".db");
    // Open returns an error or nothing, so an empty result is success.
    ASSERT_FALSE(ctx.store.Open(path.string()).has_value());
    ctx.clock = ServerClock(1'000'000);
  }
  void TearDown() override {
    // Removes the database with its write-ahead log and shared-memory files; a missing one is no
    // error for remove.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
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
  // Only the hash is stored, while the request carries the plain text, so the check has to hash
  // what it receives before comparing. This token has 60 seconds left; the next ended one second
  // ago.
  ASSERT_TRUE(ctx.store.StoreAdminToken(Sha256Hex("admin-live"), "admin", 1'000'000 + 60));
  ASSERT_TRUE(ctx.store.StoreAdminToken(Sha256Hex("admin-old"), "admin", 1'000'000 - 1));
  httplib::Response res;
  auto owner = RequireToken(ctx, WithToken("admin-live"), res, "admin");
  ASSERT_TRUE(owner.has_value());
  EXPECT_EQ(owner->subject, "admin");
  EXPECT_FALSE(owner->accountId.has_value());

  // Wrong role, expired, and one character too many: "admin-livex" hashes to something quite
  // different from "admin-live".
  for (auto [token, role] :
       {std::pair{"admin-live", "player"}, {"admin-old", "admin"}, {"admin-livex", "admin"}}) {
    // A new response each time, so the status and body asserted below come from this case alone.
    httplib::Response refused;
    EXPECT_FALSE(RequireToken(ctx, WithToken(token), refused, role).has_value()) << token << " " << role;
    EXPECT_EQ(refused.status, 401);
    EXPECT_NE(refused.body.find("\"message\""), std::string::npos);
  }
}

TEST_F(TokenCheckTest, PlayerTokensNameTheirAccount) {
  auto account = ctx.store.CreateAccount("device-1", 1'000'000);
  ASSERT_TRUE(account.has_value());
  // The login ties the token's hash to the account created above, which is how the check can name
  // the device.
  ASSERT_TRUE(ctx.store.Login("device-1", {}, Sha256Hex("player-token"), 1'000'000 + 60, 1'000'000).account);
  httplib::Response res;
  auto player = RequirePlayer(ctx, WithToken("player-token"), res);
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->deviceId, "device-1");
  // A valid player token still lacks the administrator role.
  httplib::Response refused;
  EXPECT_FALSE(RequireToken(ctx, WithToken("player-token"), refused, "admin").has_value());
}

}  // namespace
}  // namespace refserver
