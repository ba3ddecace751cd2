/*
 * Plays account creation and login through both clients, ServerController and LoginUser, over
 * loopback HTTP. Where the server's own rules matter a test starts the reference server and reads
 * its request log; where a reply has to be odd it uses a ScriptedServer. Tests start a client,
 * step frames until the expected requests or a client flag appear, and often step on for a short
 * while so that a surplus request would show up in the counts. AccountsTest gives each test its
 * own directory for the device data and the server's database and logs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/game_object.h"
#include "platform/device.h"
#include "server/login_user.h"
#include "server/server_controller.h"
#include "tests/platform/scripted_server.h"
#include "tests/server_client/engine_fixture.h"
#include "tests/server_client/server_process.h"

namespace {

using nlohmann::json;
using rebus::LoginUser;
using rebus::ServerController;

// Header names are compared without regard to case, as HTTP treats them. A missing header and an
// empty one both give "", so a check against "" means that no value was sent.
std::string HeaderOf(const json& request, const std::string& name) {
  // A named copy, since items() refers to the object it walks and a temporary could be gone during
  // the loop.
  const json headers = request.value("headers", json::object());
  for (auto& [key, value] : headers.items()) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value.get<std::string>();
  }
  return {};
}

// Sorted, so that the checks do not depend on the order in which the requests were logged; a
// record with no status counts as 0.
std::vector<int> Statuses(const std::vector<json>& requests) {
  std::vector<int> out;
  for (auto& request : requests) out.push_back(request.value("status", 0));
  std::sort(out.begin(), out.end());
  return out;
}

class AccountsTest : public testing_server::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    static int run = 0;
    // The process id and a running number keep the paths apart, both between tests in one process
    // and between processes running side by side.
    dir = std::filesystem::temp_directory_path() /
          ("rebus-accounts-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::create_directories(dir / "data");
    platform::SetDataDir((dir / "data").string());
    // Has to come after the base SetUp, which switches the network off.
    platform::SetNetworkOverride(true);
  }
  void TearDown() override {
    // The engine goes first, so that nothing in it can still use the directory when it is removed.
    EngineFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // The player object as the loading scene makes it: the player info starts an account creation at once,
  // then the server client's own start runs in the first frame.
  ServerController* StartPlayer(const std::string& url) {
    engine::GameObject* player = engine::GameObject::Create("PlayerInfo");
    ServerController* server = player->AddComponent<ServerController>();
    // The address must be in place before LogInUser, which starts a request at once.
    server->serverUrl = url;
    server->LogInUser();
    return server;
  }

  std::filesystem::path dir;
};

TEST_F(AccountsTest, FirstStartCreatesTwiceLogsInTwiceThenAsksWithTheToken) {
  testing_server::ServerProcess refserver(dir, "2021-05-03T14:30:12");
  ASSERT_NE(refserver.Port(), 0) << "rebus-server did not start";
  ServerController* server = StartPlayer(refserver.Url());

  // Two logins succeed and each is followed by the same three requests, so every path is expected
  // twice.
  auto followUpsDone = [&] {
    return refserver.Requests("GET", "/calendar").size() == 2 &&
           refserver.Requests("GET", "/calendar/today").size() == 2 &&
           refserver.Requests("GET", "/rebuses/daily/availability").size() == 2;
  };
  ASSERT_TRUE(StepUntil(followUpsDone));
  StepFor(std::chrono::milliseconds(100));

  auto creations = refserver.Requests("POST", "/users");
  auto logins = refserver.Requests("POST", "/users/login");
  EXPECT_EQ(Statuses(creations), (std::vector<int>{201, 409}));
  EXPECT_EQ(Statuses(logins), (std::vector<int>{200, 200}));
  for (auto& request : creations) {
    EXPECT_EQ(HeaderOf(request, "Content-Type"), "application/json");
    EXPECT_EQ(HeaderOf(request, "Authorization"), "");
    EXPECT_EQ(request.value("body", ""), R"({"deviceId":")" + platform::DeviceId() + R"("})");
  }
  for (auto& request : logins) {
    EXPECT_EQ(HeaderOf(request, "Authorization"), "");
    EXPECT_EQ(HeaderOf(request, "timeZone"), "UTC-5");
    EXPECT_EQ(HeaderOf(request, "coins"), "0");
  }
  for (const char* path : {"/rebuses/daily/availability", "/calendar/today", "/calendar"}) {
    SCOPED_TRACE(path);
    auto calls = refserver.Requests("GET", path);
    // The server checks every token: 200 means each call carried a token a login had just handed out.
    EXPECT_EQ(Statuses(calls), (std::vector<int>{200, 200}));
    // The log masks the token, so this shows just that one was sent; the 200 above shows that it
    // was accepted.
    for (auto& request : calls) EXPECT_EQ(HeaderOf(request, "Authorization"), "Bearer ***");
  }
  // Nothing asks with a token before the first login reply.
  auto all = refserver.Requests();
  // Stays at all.size() if no login succeeded, and then every request is held to having no token.
  size_t firstLogin = all.size();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].value("path", "") == "/users/login" && all[i].value("status", 0) == 200) {
      firstLogin = i;
      break;
    }
  for (size_t i = 0; i < firstLogin; ++i) EXPECT_EQ(HeaderOf(all[i], "Authorization"), "") << i;

  EXPECT_EQ(Prefs().GetInt("UserCreated"), 1);
  EXPECT_EQ(server->access_token.size(), 64u);
  EXPECT_EQ(server->_gameUser.deviceId, platform::DeviceId());
  EXPECT_TRUE(server->userLogined);
  ASSERT_TRUE(server->today.has_value());
  EXPECT_EQ(server->today->today, "2021-05-03");
  EXPECT_TRUE(Logged("FAILED CREATION"));
  EXPECT_TRUE(Logged("here we have error User already exists"));
  for (const auto& line : Log()) EXPECT_EQ(line.find(server->access_token), std::string::npos) << line;
}

TEST_F(AccountsTest, LaterStartCreatesOnceAndTheLastLoginReplyWins) {
  testing_server::ServerProcess refserver(dir, "2021-05-03T14:30:12");
  ASSERT_NE(refserver.Port(), 0) << "rebus-server did not start";
  {
    // An earlier run on this device made the account.
    ServerController* first = StartPlayer(refserver.Url());
    ASSERT_TRUE(StepUntil([&] { return refserver.Requests("GET", "/calendar").size() == 2; }));
    EXPECT_EQ(Prefs().GetInt("UserCreated"), 1);
    engine::Destroy(&first->gameObject());
    Frame();
  }
  // The headers are static and outlive the destroyed player; once cleared, the second player
  // starts without a token, as after a restart. The prefs stay, and UserCreated = 1 is what lets
  // the coming start skip its creation.
  ServerController::DefaultHeaders.reset();
  const size_t before = refserver.Requests().size();
  ServerController* server = StartPlayer(refserver.Url());
  auto later = [&] {
    auto all = refserver.Requests();
    // Copies the part of the log written after the first run; std::min keeps the start iterator
    // inside the vector.
    return std::vector<json>(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
  };
  auto count = [&](const std::string& method, const std::string& path) {
    int n = 0;
    for (auto& request : later())
      n += request.value("method", "") == method && request.value("path", "") == path;
    return n;
  };
  ASSERT_TRUE(StepUntil([&] { return count("GET", "/calendar") == 2; }));
  StepFor(std::chrono::milliseconds(100));
  // One creation comes from LogInUser and none from Start, which now logs in directly; both ways
  // end in a login, hence two.
  EXPECT_EQ(count("POST", "/users"), 1);
  EXPECT_EQ(count("POST", "/users/login"), 2);
  for (auto& request : later()) {
    if (request.value("path", "") == "/users") {
      EXPECT_EQ(request.value("status", 0), 409);
    }
  }

  // The token in use is the one the last login handed out: it is still accepted.
  ASSERT_TRUE(ServerController::DefaultHeaders.has_value());
  EXPECT_EQ(ServerController::DefaultHeaders->at("Authorization"), "Bearer " + server->access_token);
  // Only the first callback sets answered. If the request ends in the other one, the wait fails
  // after StepUntil's 10 s.
  bool answered = false;
  server->StartTask(server->IE_GetRequest(
      "/rebuses/daily/availability", [&](const std::string&) { answered = true; }, [] {}));
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_EQ(later().back().value("status", 0), 200);
}

TEST_F(AccountsTest, AnEmptyLoginReplyKeepsTheTokenAndAsksNothingMore) {
  testing_http::ScriptedServer scripted;
  scripted.Reply("POST", "/users/login", 200, "", "application/json");
  engine::GameObject* player = engine::GameObject::Create("PlayerInfo");
  ServerController* server = player->AddComponent<ServerController>();
  server->serverUrl = scripted.Url();
  // UserCreated = 1 lets Start go straight to the login. userLogined is set by hand so that its
  // fall to false marks the moment the empty reply was handled, and the token "old" would show any
  // change.
  Prefs().SetInt("UserCreated", 1);
  server->access_token = "old";
  server->userLogined = true;
  Frame();  // Start: logs in directly
  ASSERT_TRUE(StepUntil([&] { return !server->userLogined; }));
  StepFor(std::chrono::milliseconds(100));
  EXPECT_EQ(server->access_token, "old");
  EXPECT_FALSE(ServerController::DefaultHeaders.has_value());
  ASSERT_EQ(scripted.Requests().size(), 1u);
  EXPECT_EQ(scripted.Requests()[0].path, "/users/login");
}

TEST_F(AccountsTest, BoxLoginOfAnUnknownDeviceCreatesTheAccountAndLogsInAgain) {
  testing_server::ServerProcess refserver(dir, "2021-05-03T14:30:12");
  ASSERT_NE(refserver.Port(), 0) << "rebus-server did not start";
  LoginUser* login = engine::GameObject::Create("LoginUser")->AddComponent<LoginUser>();
  login->host = refserver.Url();
  int loadingShown = 0, loggedIn = 0;
  login->showLoading = [&] { ++loadingShown; };
  login->onLogined = [&] { ++loggedIn; };
  login->StartTask(login->LoginGuest());
  ASSERT_TRUE(StepUntil([&] { return login->logined; }));

  auto all = refserver.Requests();
  ASSERT_EQ(all.size(), 3u);
  std::vector<std::pair<std::string, int>> sequence;
  for (auto& request : all) sequence.emplace_back(request.value("path", ""), request.value("status", 0));
  EXPECT_EQ(sequence, (std::vector<std::pair<std::string, int>>{
                          {"/users/login", 404}, {"/users", 201}, {"/users/login", 200}}));
  for (auto& request : all) {
    EXPECT_EQ(HeaderOf(request, "Content-Type"), "application/json");
    EXPECT_EQ(HeaderOf(request, "Authorization"), "");
    EXPECT_EQ(request.value("body", ""), R"({"deviceId":")" + platform::DeviceId() + R"("})");
  }
  EXPECT_EQ(login->ID, platform::DeviceId());
  EXPECT_EQ(login->accessToken.size(), 64u);
  EXPECT_EQ(loadingShown, 2);
  EXPECT_EQ(loggedIn, 1);
}

TEST_F(AccountsTest, BoxLoginTakesTheTokenFromTheReplyText) {
  testing_http::ScriptedServer scripted;
  LoginUser* login = engine::GameObject::Create("LoginUser")->AddComponent<LoginUser>();
  login->host = scripted.Url();

  // The server's request list runs on through the whole test: one login here, then three requests,
  // then one more, which is where the limits 4 and 5 below come from.
  scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"abc"})");
  login->StartTask(login->LoginGuest());
  ASSERT_TRUE(StepUntil([&] { return login->logined; }));
  EXPECT_EQ(login->accessToken, "abc");

  // A server that keeps saying "not found" gets one creation, not an endless chase.
  login->logined = false;
  // Creation fails too, with 500, and one more login is still sent; its 404 must end the chain.
  scripted.Reply("POST", "/users/login", 404, R"({"title":"Not Found","message":"User not found"})");
  scripted.Reply("POST", "/users", 500, R"({"title":"x","message":"broken"})");
  login->StartTask(login->LoginGuest());
  // The test is >= and not ==, so that a request too many ends the wait and is reported by the
  // exact count below instead of by a timeout.
  ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() >= 4; }));
  StepFor(std::chrono::milliseconds(200));
  auto seen = scripted.Requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].path, "/users/login");
  EXPECT_EQ(seen[2].path, "/users");
  EXPECT_EQ(seen[3].path, "/users/login");
  EXPECT_FALSE(login->logined);

  // A login that fails otherwise changes nothing.
  login->accessToken = "abc";
  scripted.Reply("POST", "/users/login", 503, "busy", "text/plain");
  login->StartTask(login->LoginGuest());
  ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() >= 5; }));
  StepFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(login->logined);
  EXPECT_EQ(login->accessToken, "abc");
}

}  // namespace
