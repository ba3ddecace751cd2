// The request log: one JSON line per request, secrets masked.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

// Sends secrets in headers, a form, a JSON body and a query, stops the server and reads its log
// back. The lines are checked twice: as raw text, where no secret may show, and as JSON, where the
// harmless fields must have survived.
TEST(RequestLogTest, LinesNameEachRequestAndMaskEverySecret) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  std::string token = LoginDevice(*client, "device-log");
  ASSERT_FALSE(token.empty());
  // `month` and `year` travel as request headers, not as a query, and so are looked up under
  // "headers" below.
  client->Get("/calendar", Bearer(token, {{"month", "5"}, {"year", "2021"}}));
  httplib::Params form{{"grant_type", "password"},
                       {"client_id", "pictavo-server"},
                       {"username", "admin"},
                       {"password", kAdminPassword},
                       {"client_secret", "s3cr3t-value"}};
  auto grant = client->Post("/auth/realms/pictavo/protocol/openid-connect/token", form);
  ASSERT_TRUE(grant);
  // This token is never sent back to the server; it appears only in the grant's reply. Searching
  // for it covers a log that records replies.
  std::string adminToken = Json(grant->body).value("access_token", "");
  ASSERT_FALSE(adminToken.empty());
  client->Post("/users/login", R"({"deviceId":"device-log","accessToken":"leaked-token-value"})",
               "application/json");
  client->Get("/rebuses/daily?access_token=query-token-value");
  client->Get("/missing", Bearer("unknown-token-value"));
  server.process.Stop();

  std::ifstream in(server.requestLog);
  std::vector<nlohmann::json> lines;
  std::string text;
  for (std::string line; std::getline(in, line);) {
    text += line + "\n";
    auto json = Json(line);
    // `Json` gives a discarded value for text that does not parse, and that is no object, so a
    // broken line stops the test here.
    ASSERT_TRUE(json.is_object()) << line;
    lines.push_back(json);
  }
  // The search runs over the joined raw lines, so a secret is found in whatever field it sits.
  for (const std::string& secret : {token, adminToken, std::string(kAdminPassword),
                                    std::string("s3cr3t-value"), std::string("leaked-token-value"),
                                    std::string("query-token-value"), std::string("unknown-token-value")})
    EXPECT_EQ(text.find(secret), std::string::npos) << "log shows " << secret;

  // Gives the first line whose method matches and whose path begins with `path`, or null. The
  // pointer leads into `lines`, which must not grow while it is in use.
  auto find = [&](const std::string& method, const std::string& path) -> const nlohmann::json* {
    for (const auto& line : lines)
      if (line.value("method", "") == method && line.value("path", "").rfind(path, 0) == 0) return &line;
    return nullptr;
  };
  const auto* calendar = find("GET", "/calendar");
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->at("headers").value("Authorization", ""), "Bearer ***");
  EXPECT_EQ(calendar->at("headers").value("month", ""), "5");
  EXPECT_EQ(calendar->value("status", 0), 200);
  // The first match is the login made by `LoginDevice`, not the later post with the leaked token.
  // That is why its headers hold the helper's default "UTC+3".
  const auto* login = find("POST", "/users/login");
  ASSERT_NE(login, nullptr);
  EXPECT_NE(login->value("body", "").find("device-log"), std::string::npos);
  EXPECT_EQ(login->at("headers").value("timeZone", ""), "UTC+3");
  const auto* identity = find("POST", "/auth/");
  ASSERT_NE(identity, nullptr);
  // Only the value is masked. The field's name and the username stay, so the line still tells who
  // asked for what.
  EXPECT_NE(identity->value("body", "").find("password=***"), std::string::npos)
      << identity->value("body", "");
  EXPECT_NE(identity->value("body", "").find("username=admin"), std::string::npos);
  // A path the server does not know is logged like the others, with its 404.
  const auto* missing = find("GET", "/missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->value("status", 0), 404);
}

}  // namespace
}  // namespace refserver_test
