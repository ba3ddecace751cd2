// Accounts by device id, logins and their tokens, against the real server on loopback.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <thread>

#include "reference_server/secure_random.h"
#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

// Each test uses device ids of its own, so none depends on the accounts another one has made.
class AccountsTest : public SharedServerTest<AccountsTest> {
 protected:
};

TEST_F(AccountsTest, CreatingAnAccountTwiceGivesTheUserThenAnErrorRecord) {
  std::string body = R"({"deviceId":"device-create"})";
  auto first = client->Post("/users", body, "application/json");
  // A httplib result is empty when no reply arrived; the check has to come before the first use of
  // ->.
  ASSERT_TRUE(first);
  auto user = Json(first->body);
  EXPECT_EQ(user.value("deviceId", ""), "device-create");
  // The request holds only a device id, so the server has to supply this name itself.
  EXPECT_FALSE(user.value("username", "").empty());
  EXPECT_FALSE(IsErrorRecord(first->body));

  auto second = client->Post("/users", body, "application/json");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 409);
  EXPECT_TRUE(IsErrorRecord(second->body)) << second->body;
}

TEST_F(AccountsTest, LoginOfAnUnknownDeviceSaysNotFound) {
  auto res = client->Post("/users/login", R"({"deviceId":"never-created"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_TRUE(IsErrorRecord(res->body));
  EXPECT_NE(res->body.find("not found"), std::string::npos) << res->body;
}

TEST_F(AccountsTest, LoginReplyCarriesTheTokenAsItsLastTextValue) {
  client->Post("/users", R"({"deviceId":"device-login"})", "application/json");
  // The braced pairs are request headers: coins, progress and time zone travel beside the JSON
  // body, not in it.
  auto res = client->Post("/users/login", {{"coins", "10"}, {"rebusesDone", "2"}, {"timeZone", "UTC+3"}},
                          R"({"deviceId":"device-login"})", "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  auto reply = Json(res->body);
  std::string token = reply.value("accessToken", "");
  // A lower bound only; the storage test below pins the exact length of 64.
  ASSERT_GE(token.size(), 32u);
  EXPECT_EQ(reply.value("token_type", ""), "Bearer");
  EXPECT_GT(reply.value("expires_in", 0), 0);
  // Box-mode clients cut the token from just after Token":" up to the last double quote.
  const std::string marker = "Token\":\"";
  // The search is case-sensitive, so it finds the end of accessToken and passes over token_type.
  // The end is the last quote of the whole body, so any key or text placed after the token would
  // be cut out along with it. The marker also has no space after the colon, so the reply must be
  // written compactly.
  size_t start = res->body.find(marker) + marker.size();
  size_t end = res->body.rfind('"');
  EXPECT_EQ(res->body.substr(start, end - start), token);
}

TEST_F(AccountsTest, EveryLoginGivesAFreshTokenAndEarlierOnesStayValid) {
  std::string first = LoginDevice(*client, "device-two-logins");
  std::string second = LoginDevice(*client, "device-two-logins");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  // Both tokens are tried after the second login, which shows that it did not end the first
  // session.
  for (const auto& token : {first, second}) {
    auto res = client->Get("/calendar/today", Bearer(token));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
  }
}

TEST_F(AccountsTest, LoginsArrivingTogetherEachGetTheirOwnWorkingToken) {
  // Devices alternate between two zones, so a token handed to the wrong device shows the wrong day.
  constexpr int kThreads = 16;
  constexpr int kRounds = 4;
  // One slot for each of the 16 * 4 = 64 logins, made before the threads start. A thread writes
  // only slots t * kRounds + r, so thread 2 in round 3 writes slot 11, and no lock is needed.
  std::vector<std::string> tokens(kThreads * kRounds);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by copy, because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      // With a client of its own each thread has a separate connection, so the logins can overlap
      // at the server.
      auto own = server->Client();
      for (int r = 0; r < kRounds; ++r)
        tokens[t * kRounds + r] =
            LoginDevice(*own, "device-burst-" + std::to_string(t), t % 2 ? "UTC+10" : "UTC+0");
    });
  }
  for (auto& thread : threads) thread.join();
  // The set drops duplicates, so equal sizes mean that no two logins got the same token.
  std::set<std::string> distinct(tokens.begin(), tokens.end());
  EXPECT_EQ(distinct.size(), tokens.size());
  for (int t = 0; t < kThreads; ++t) {
    for (int r = 0; r < kRounds; ++r) {
      auto res = client->Get("/calendar/today", Bearer(tokens[t * kRounds + r]));
      ASSERT_TRUE(res);
      // The two dates can differ only while it is 14:00 or later in UTC, so the result depends on
      // the server's set clock.
      EXPECT_EQ(Json(res->body).value("today", ""), t % 2 ? "2021-05-04" : "2021-05-03") << t << " " << r;
    }
  }
}

TEST(AccountStorageTest, TokensAreStoredOnlyAsHashes) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  std::string token = LoginDevice(*server.Client(), "device-hash");
  ASSERT_FALSE(token.empty());
  // Stopped before the file is opened, so no write is under way while the rows are counted. This
  // is why the test has a server of its own.
  server.process.Stop();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(server.db.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Binds one text value as ?1 and returns the count. -1 means that the query gave no row, which
  // matches neither the 1 nor the 0 expected below.
  auto count = [&](const char* sql, const std::string& value) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(stmt, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  };
  // The token is the session's number in 16 hex digits, then its secret; only the secret's hash is kept.
  ASSERT_EQ(token.size(), 64u);
  std::string secret = token.substr(16);
  // Hashes only the 48 digits left after the first 16. The match shows that the session was
  // stored; the instr query then looks for the plain secret anywhere inside either column, not
  // just as the whole value.
  EXPECT_EQ(count("SELECT count(*) FROM sessions WHERE hash = ?1", refserver::Sha256Hex(secret)), 1);
  EXPECT_EQ(
      count("SELECT count(*) FROM sessions WHERE instr(hash, ?1) > 0 OR instr(subject, ?1) > 0", secret), 0);
  sqlite3_close(db);
}

TEST_F(AccountsTest, BadBodiesGetAnErrorRecordAndTheServerGoesOn) {
  const char* bodies[] = {"{bad",
                          "[]",
                          "{}",
                          R"({"deviceId":5})",
                          R"({"deviceId":""})",
                          "",
                          "\xff\xfe{",
                          R"({"deviceId":"x\u0000y)"};
  // Two paths with eight bodies each: 16 bad requests in a row, and each must get a reply.
  for (const char* path : {"/users", "/users/login"}) {
    for (const char* body : bodies) {
      auto res = client->Post(path, body, "application/json");
      ASSERT_TRUE(res) << path << " " << body;
      EXPECT_EQ(res->status, 400) << path << " " << body;
      EXPECT_TRUE(IsErrorRecord(res->body)) << res->body;
    }
  }
  // Well-formed JSON with a text id, so the length of 300 is what gets it refused.
  auto tooLong =
      client->Post("/users", nlohmann::json{{"deviceId", std::string(300, 'a')}}.dump(), "application/json");
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->status, 400);
  EXPECT_FALSE(LoginDevice(*client, "device-after-bad-bodies").empty());
}

TEST_F(AccountsTest, BodiesOverOneMebibyteAreRefusedWithAnErrorRecord) {
  // The id alone fills 1,048,576 bytes; the 15 bytes of JSON around it push the body just over the
  // limit.
  std::string big = R"({"deviceId":")" + std::string(1024 * 1024, 'a') + R"("})";
  auto res = client->Post("/users", big, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  EXPECT_TRUE(IsErrorRecord(res->body)) << res->body;
  // A new client, as the server may close a connection whose body it refused to read.
  auto fresh = server->Client();
  EXPECT_FALSE(LoginDevice(*fresh, "device-after-big-body").empty());
}

TEST_F(AccountsTest, UnknownPathsAnswerWithAnErrorRecord) {
  auto res = client->Get("/no/such/endpoint");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_TRUE(IsErrorRecord(res->body));
}

}  // namespace
}  // namespace refserver_test
