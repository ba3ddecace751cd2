// Requests meant to crash, confuse or fill the server: deep nesting, secrets under encoded names, racing
// account creations, and a long run of logins against the write-ahead log.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

namespace fs = std::filesystem;

// Nine posts, three bodies to three paths, each followed by a check that a reply came at all. A
// server that overflowed its stack would give no result, so the assertion on `res` stops the test
// there and names the path.
TEST(HostileRequestsTest, DeeplyNestedBodiesGetA400AndTheServerGoesOn) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  // The brackets balance, and so do those of `members`, whose innermost value is 1. The texts are
  // therefore well-formed JSON, and the refusal has to come from their depth and not from a syntax
  // error.
  const std::string arrays = std::string(50000, '[') + std::string(50000, ']');
  std::string members = R"({"deviceId":"d","x":)";
  for (int i = 0; i < 70000; ++i) members += R"({"a":)";
  members += "1" + std::string(70000, '}') + "}";
  for (const std::string& body : {arrays, R"({"deviceId":)" + arrays + R"(,"freeHints":1})", members}) {
    for (const char* path : {"/users", "/users/login", "/rebuses/daily/guess"}) {
      auto res = client->Post(path, body, "application/json");
      ASSERT_TRUE(res) << path << ": no reply (the server is down?)";
      // No token is sent with these posts, so a path that asks for a login first may answer 401
      // before it looks at the body.
      EXPECT_TRUE(res->status == 400 || res->status == 401) << path << " " << res->status;
      EXPECT_TRUE(IsErrorRecord(res->body)) << res->body;
    }
  }
  // An ordinary login on the same server shows that it still does real work after the refusals.
  EXPECT_FALSE(LoginDevice(*client, "device-after-deep-bodies").empty());
  // The process is stopped before its log is read, so nothing is still being written to the file.
  server.process.Stop();
  EXPECT_NE(ReadFile(server.requestLog).find("nested deeper than 64 levels"), std::string::npos);
}

TEST(HostileRequestsTest, SecretsUnderPercentEncodedNamesStayOutOfTheLog) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  // `%77` is "w" and `%74` is "t", so the names decode to "password" and "token". The reply is not
  // looked at; the request is made for its log line.
  client->Get("/time?pass%77ord=hidden-value-1&%74oken=hidden-value-2");
  // The identity server reads "%70assword" as "password": the administrator really logs in.
  std::string form =
      std::string("grant_type=pass%77ord&client_id=pictavo-server&username=admin&%70assword=") +
      kAdminPassword;
  // The form goes out as a ready-made string so that its escapes reach the server as written;
  // `httplib::Params` would do its own encoding.
  auto grant = client->Post("/auth/realms/pictavo/protocol/openid-connect/token", form,
                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->status, 200) << grant->body;
  client->Post("/users", R"({"deviceId":"device-json","\u0070assword":"hidden-value-3"})",
               "application/json");
  server.process.Stop();
  std::string log = ReadFile(server.requestLog);
  for (const std::string& secret : {std::string("hidden-value-1"), std::string("hidden-value-2"),
                                    std::string(kAdminPassword), std::string("hidden-value-3")})
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log shows " << secret;
  // Without this, a log that left the request out altogether would pass the searches above.
  EXPECT_NE(log.find("password=***"), std::string::npos);
}

// Sixteen threads post the same device id. One must get 201 with a username and the other fifteen
// 409 with an error record, so a lost reply or any other status makes the counts fall short.
TEST(HostileRequestsTest, RacingCreationsMakeOneNamedAccount) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  std::atomic<int> created{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i) {
    threads.emplace_back([&] {
      // Each thread has a client of its own, so the posts can overlap instead of waiting for one
      // shared connection.
      auto client = server.Client();
      auto res = client->Post("/users", R"({"deviceId":"device-race"})", "application/json");
      if (res && res->status == 201 && !Json(res->body).value("username", "").empty()) ++created;
      if (res && res->status == 409 && IsErrorRecord(res->body)) ++refused;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(refused, 15);
}

TEST(HostileRequestsTest, TheWriteAheadLogIsEmptiedOnceLoginsPause) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  constexpr int kClients = 8;
  constexpr int kLoginsEach = 100;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      auto client = server.Client();
      std::string device = "device-wal-" + std::to_string(c);
      if (LoginDevice(*client, device).empty()) ++failures;
      std::string body = nlohmann::json{{"deviceId", device}}.dump();
      for (int i = 0; i < kLoginsEach; ++i) {
        // `coins` runs from 0 to 99, so each login of a device in this loop brings a different
        // value from the one before.
        auto res = client->Post("/users/login", {{"coins", std::to_string(i)}}, body, "application/json");
        if (!res || res->status != 200) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  // The log these logins left is emptied once the writer has been quiet for a second, while the server
  // runs (a statement left open at a commit would keep it from ever being checkpointed).
  fs::path wal = server.db.string() + "-wal";
  // A missing file counts as size 0, because the `error_code` overload reports it without
  // throwing. A log that was removed is thus as good as one cut to nothing.
  auto size = [&] {
    std::error_code ec;
    auto bytes = fs::file_size(wal, ec);
    return ec ? 0 : bytes;
  };
  // The log must have grown first, or the final check for 0 would prove nothing.
  EXPECT_GT(size(), 0u);
  // Looks every 50 ms, at most 100 times, so the wait ends after about 5 seconds or as soon as the
  // log is empty.
  for (int i = 0; i < 100 && size() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(size(), 0u);
  // SQLite also clears the log away when the last connection closes, so the server must still be
  // up for the empty log to count.
  EXPECT_TRUE(server.process.Running());
}

}  // namespace
}  // namespace refserver_test
