/*
 * Drives the server controller frame by frame against a scripted HTTP server and checks both what
 * was sent and what came of the reply: callbacks, log lines, preferences and controller fields. A
 * test scripts its replies first, then starts a request as an engine task and steps frames until a
 * condition holds, because the answer is handled in a later frame than the send. Tests about
 * silence, cancelling or a refused connection point `serverUrl` elsewhere after the shared set-up.
 * A request seen by the server is not yet a reply handled by the controller, so several tests wait
 * for the two separately.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "platform/device.h"
#include "server/error_window.h"
#include "server/game_http.h"
#include "server/server_controller.h"
#include "server/server_keys.h"
#include "tests/platform/scripted_server.h"
#include "tests/server_client/engine_fixture.h"

namespace {

using platform::HttpHeaders;
using rebus::ServerController;
using testing_http::ScriptedServer;
using testing_http::SeenRequest;

class RequestFrameTest : public testing_server::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = engine::GameObject::Create("PlayerInfo");
    server = object->AddComponent<ServerController>();
    // Set before the first frame, so that whatever the controller sends from Start onwards would
    // land in the scripted server's list, where a test can see it.
    server->serverUrl = scripted.Url();
    Frame();  // Start: offline, so it neither creates an account nor logs in
  }

  // Compares the whole path and ignores the method, so "/calendar" does not pick up
  // "/calendar/today". The matches are copies in the order they were logged, and the result is
  // empty when nothing matched.
  std::vector<SeenRequest> RequestsTo(const std::string& path) {
    std::vector<SeenRequest> out;
    for (auto& request : scripted.Requests())
      if (request.path == path) out.push_back(request);
    return out;
  }

  ScriptedServer scripted;
  engine::GameObject* object = nullptr;
  ServerController* server = nullptr;
};

// The same offset shows up in three forms: the label "UTC-5", the full "-05:00:00" and a two-digit
// "05" without its sign. The label is later sent as the `timeZone` header of the login and the
// "05" as `zoneOffsetInHours`.
TEST_F(RequestFrameTest, StartOfflineOnlyWorksOutTheTimeZone) {
  EXPECT_EQ(server->timeZone, "UTC-5");
  EXPECT_TRUE(Logged("UTC-5"));
  EXPECT_TRUE(Logged("utcOffse -05:00:00"));
  EXPECT_TRUE(Logged("offset 05"));
  EXPECT_TRUE(Logged("Error. Check internet connection!"));
  StepFor(std::chrono::milliseconds(150));  // well past the account creation's 1 s wait
  // Gives the next check its meaning: with less engine time gone, an empty request list could just
  // mean that the 1 s wait was still running.
  EXPECT_GT(engine::Time::time(), 1.5);
  EXPECT_TRUE(scripted.Requests().empty());
}

// The counter request is started with no headers of its own, so it has to wait for the defaults,
// which need a token. Login delivers "tok-1", which releases the waiting request and is followed
// by the three GETs for the daily rebus, the date and the calendar.
TEST_F(RequestFrameTest, HeaderlessRequestWaitsForTheFirstLoginThenCarriesItsToken) {
  scripted.Reply("POST", "/users/login", 200, R"({"expires_in":300,"scope":"player","accessToken":"tok-1"})");
  scripted.Reply("GET", "/counter/plus-plus", 200, "7");
  scripted.Reply("GET", "/rebuses/daily/availability", 200, R"({"dailyRebusAvailable":true})");
  scripted.Reply("GET", "/calendar/today", 200, R"({"today":"2021-05-03"})");
  scripted.Reply("GET", "/calendar", 200, R"({"rebuses":[]})");
  // The first two values come back as the login headers `coins` and `rebusesDone`. The third
  // starts at 1 so that the 0 expected at the end proves a write and not just a default.
  Prefs().SetInt("money", 120);
  Prefs().SetInt(rebus::keys::kUserDoneRebus, 9);
  Prefs().SetInt("currentDayDailyDone", 1);

  std::string counterReply;
  server->StartTask(
      server->IE_GetRequest("/counter/plus-plus", [&](const std::string& r) { counterReply = r; }));
  StepFor(std::chrono::milliseconds(150));
  EXPECT_TRUE(scripted.Requests().empty()) << "sent before any login";

  server->LogInUserToGame();
  // Five requests are the login, the held-back counter call and the three GETs that follow a
  // login.
  ASSERT_TRUE(StepUntil([&] { return counterReply == "7" && scripted.Requests().size() >= 5; }));
  // The server logs a request before the controller has handled its reply, so the fields filled
  // from the replies need a wait of their own.
  ASSERT_TRUE(StepUntil(
      [&] { return server->today.has_value() && server->userLogined && server->isDailyRebusReady; }));

  // The login must be the first request on the wire, ahead of the counter call that was started
  // long before it.
  SeenRequest login = scripted.Requests().front();
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(login.path, "/users/login");
  EXPECT_EQ(login.body, R"({"deviceId":")" + platform::DeviceId() + R"("})");
  EXPECT_EQ(login.Header("Content-Type"), "application/json");
  EXPECT_EQ(login.Header("coins"), "120");
  EXPECT_EQ(login.Header("rebusesDone"), "9");
  EXPECT_EQ(login.Header("timeZone"), "UTC-5");
  EXPECT_EQ(login.Header("Content-Length"), std::to_string(login.body.size()));
  // There is no token to send yet at login. The other two checks pin the body to a plain send with
  // its length given up front, neither chunked nor held back for a 100 Continue.
  EXPECT_FALSE(login.Has("Authorization"));
  EXPECT_FALSE(login.Has("Expect"));
  EXPECT_FALSE(login.Has("Transfer-Encoding"));

  auto counter = RequestsTo("/counter/plus-plus");
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_EQ(counter[0].Header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(counter[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(counter[0].Header("zoneOffsetInHours"), "05");

  for (const char* path : {"/rebuses/daily/availability", "/calendar/today", "/calendar"}) {
    SCOPED_TRACE(path);
    auto seen = RequestsTo(path);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].Header("Authorization"), "Bearer tok-1");
    // "/calendar" is the exception among the three: it is expected without the zone offset and
    // carries `month` and `year` instead.
    EXPECT_EQ(seen[0].Header("zoneOffsetInHours"), std::string(path) == "/calendar" ? "" : "05");
  }
  auto calendar = RequestsTo("/calendar");
  // Both agree with the scripted date 2021-05-03, and the month is written without its leading
  // zero: "5", not "05".
  EXPECT_EQ(calendar[0].Header("month"), "5");
  EXPECT_EQ(calendar[0].Header("year"), "2021");

  EXPECT_EQ(server->access_token, "tok-1");
  EXPECT_EQ(server->userToken.expires_in, 300);
  EXPECT_EQ(server->userToken.scope, "player");
  EXPECT_EQ(server->today->today, "2021-05-03");
  EXPECT_TRUE(server->isDailyRebusReady);
  EXPECT_EQ(Prefs().GetInt("UserCreated"), 1);
  EXPECT_EQ(Prefs().GetInt("currentDayDailyDone"), 0);
  EXPECT_TRUE(Logged("day today 2021-05-03"));
  EXPECT_TRUE(Logged("Authorization Bearer ***"));
  // The token may not appear in any log line; the authorization line shows "Bearer ***" in its
  // place.
  for (const auto& line : Log()) EXPECT_EQ(line.find("tok-1"), std::string::npos) << line;
}

TEST_F(RequestFrameTest, OwnHeadersReplaceTheDefaultsEntirely) {
  server->access_token = "tok-2";
  // Puts "tok-2" into the defaults, so there is something to leave out. Without it, a missing
  // Authorization header would prove nothing.
  server->UpdateDefaultHeaders();
  scripted.Reply("GET", "/own", 200, "{}");
  bool done = false;
  server->StartTask(server->IE_GetRequest(
      "/own", [&](const std::string&) { done = true; }, HttpHeaders{{"X-Own", "1"}}, false, nullptr));
  ASSERT_TRUE(StepUntil([&] { return done; }));
  SeenRequest seen = scripted.Requests().back();
  EXPECT_EQ(seen.Header("X-Own"), "1");
  EXPECT_FALSE(seen.Has("Authorization"));
  EXPECT_FALSE(seen.Has("Content-Type"));
  EXPECT_FALSE(seen.Has("zoneOffsetInHours"));
}

// Success or failure hangs on a non-empty `message` in the reply body, not on the HTTP status. A
// 404 with an HTML page therefore succeeds and hands over the page as it is, while a 200 with
// "User already exists" fails. A 500 fails with the message "y" but succeeds when its message is
// empty.
TEST_F(RequestFrameTest, TheErrorRecordNotTheStatusChoosesTheCallback) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* contentType;
    bool success;
    const char* errorLine;  // nullptr: no such line
  } cases[] = {
      {"empty object", 200, "{}", "application/json", true, nullptr},
      {"error record on 500", 500, R"({"title":"x","message":"y"})", "application/json", false,
       "here we have error y"},
      {"html on 404", 404, "<html><body>Not Found</body></html>", "text/html", true, nullptr},
      {"error record on 200", 200, R"({"message":"User already exists"})", "application/json", false,
       "here we have error User already exists"},
      {"record with an empty message on 500", 500, R"({"title":"x","message":""})", "application/json", true,
       nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A path for each case, "/case0" to "/case4", keeps the scripted reply of one case from
    // answering another.
    const std::string path = "/case" + std::to_string(n++);
    scripted.Reply("POST", path, c.status, c.body, c.contentType);
    std::optional<std::string> succeeded;
    int failed = 0;
    server->StartTask(server->IE_PostRequest(
        path, "{}", [&](const std::string& reply) { succeeded = reply; },
        HttpHeaders{{"Content-Type", "application/json"}}, false, [&] { ++failed; }));
    ASSERT_TRUE(StepUntil([&] { return succeeded || failed; }));
    // Runs on after the first callback, so that a second call or the opposite callback would still
    // be caught by the checks below.
    StepFor(std::chrono::milliseconds(20));
    EXPECT_EQ(succeeded.has_value(), c.success);
    if (succeeded) {
      EXPECT_EQ(*succeeded, c.body);
    }
    EXPECT_EQ(failed, c.success ? 0 : 1);
    if (c.errorLine) {
      EXPECT_TRUE(Logged(c.errorLine));
    }
    EXPECT_EQ(scripted.Requests().back().body, "{}");
  }
}

TEST_F(RequestFrameTest, SilenceBeyondTheTimeOutIsANetworkErrorWithNoCallback) {
  // The default is checked before it is cut to 0.3, which keeps the test short.
  EXPECT_EQ(server->requestTimeout, 10);
  testing_http::SilentServer silent;
  engine::GameObject* window = rebus::BuildErrorWindow(*server, object);
  EXPECT_FALSE(window->activeSelf());
  server->serverUrl = silent.Url();
  server->requestTimeout = 0.3;
  int callbacks = 0;
  server->StartTask(server->IE_PostRequest(
      "/users/login", "{}", [&](const std::string&) { ++callbacks; },
      HttpHeaders{{"Content-Type", "application/json"}}, false, [&] { ++callbacks; }));
  // Waits on the start of the line only, since it ends in an id that differs from run to run; the
  // regex below checks the whole line.
  ASSERT_TRUE(StepUntil([&] { return LoggedStartingWith("request.isNetworkError == true"); }));
  StepFor(std::chrono::milliseconds(20));
  // A network error calls neither the success nor the failure callback. It shows itself through
  // the log line and the error window, which stays open until its OK button is clicked.
  EXPECT_EQ(callbacks, 0);
  // The id has the form of a random (version 4) UUID: the third group starts with 4 and the fourth
  // with 8, 9, a or b.
  const std::regex line(
      R"(request\.isNetworkError == true \n request guid: [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})");
  bool found = false;
  for (const auto& l : Log()) found = found || std::regex_match(l, line);
  EXPECT_TRUE(found);
  EXPECT_TRUE(window->activeInHierarchy());
  ASSERT_TRUE(window->Find("ButtonOK")->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(window->activeSelf());
}

TEST_F(RequestFrameTest, StoppingTheTaskAbortsItsRequest) {
  testing_http::SilentServer silent;
  server->serverUrl = silent.Url();
  int callbacks = 0;
  auto task = server->StartTask(server->IE_PostRequest(
      "/users", "{}", [&](const std::string&) { ++callbacks; }, HttpHeaders{}, false, [&] { ++callbacks; }));
  // Enough frames for the request to be in flight, so the count of 1 shows that there is something
  // to abort.
  StepFor(std::chrono::milliseconds(50));
  EXPECT_EQ(rebus::GameHttp().Pending(), 1);
  server->StopTask(task);
  // No frame runs between the stop and this check: the request must be dropped within StopTask
  // itself. The frames after it give a late callback the chance to show up.
  EXPECT_EQ(rebus::GameHttp().Pending(), 0);
  StepFor(std::chrono::milliseconds(20));
  EXPECT_EQ(callbacks, 0);
}

}  // namespace

namespace {

// A component whose task awaits a request the plain way.
class Fetcher : public engine::Component {
 public:
  std::optional<platform::HttpResponse> response;
  int framesWaited = 0;
  // Takes the URL by value because the coroutine goes on after the caller's expression has ended;
  // a reference to a temporary string would dangle once the task is suspended.
  engine::Task Fetch(std::string url) {
    platform::HttpRequest request;
    request.url = std::move(url);
    // Read before the send, so the difference after the `co_await` is the number of frames the
    // task was suspended.
    const std::uint64_t sent = engine::Time::frameCount();
    response = co_await rebus::GameHttp().Send(std::move(request));
    framesWaited = static_cast<int>(engine::Time::frameCount() - sent);
  }
};

class GameHttpTest : public testing_server::EngineFixture {};

TEST_F(GameHttpTest, AnEngineTaskAwaitsARequestAndResumesInALaterFrame) {
  ScriptedServer scripted;
  scripted.Reply("GET", "/calendar/today", 200, R"({"today":"2021-05-03"})");
  Fetcher* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartTask(fetcher->Fetch(scripted.Url("/calendar/today")));
  // Starting the task must not complete it on the spot: the response is still empty before any
  // frame has been stepped.
  EXPECT_FALSE(fetcher->response.has_value());
  ASSERT_TRUE(StepUntil([&] { return fetcher->response.has_value(); }));
  EXPECT_EQ(fetcher->response->result, platform::HttpResult::Success);
  EXPECT_EQ(fetcher->response->body, R"({"today":"2021-05-03"})");
  EXPECT_GE(fetcher->framesWaited, 1);
  EXPECT_EQ(rebus::GameHttp().Pending(), 0);
}

}  // namespace

namespace {

TEST_F(RequestFrameTest, SolvedRebusReportsCarryTheServersAnswerAndTheToken) {
  // Set without a login and without UpdateDefaultHeaders, so the reports have to pick up the token
  // by themselves.
  server->access_token = "tok-3";
  scripted.Reply("POST", "/rebuses/daily/guess", 200, R"({"ok":true})");
  scripted.Reply("POST", "/calendar/2021-05-01", 200, R"({"ok":true})");
  server->StartTask(server->SetRebusDone("кот"));
  server->StartTask(server->SetRebusDoneByDate("2021-05-01", "дом"));
  ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() == 2; }));
  // The two tasks run side by side and may arrive in either order, so the bodies are looked up by
  // path and not by position.
  std::map<std::string, std::string> bodies;
  for (const auto& seen : scripted.Requests()) {
    SCOPED_TRACE(seen.path);
    bodies[seen.path] = seen.body;
    EXPECT_EQ(seen.Header("Authorization"), "Bearer tok-3");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    EXPECT_EQ(seen.Header("zoneOffsetInHours"), "05");
  }
  EXPECT_EQ(bodies["/rebuses/daily/guess"], R"({"rebusWord":"кот"})");
  EXPECT_EQ(bodies["/calendar/2021-05-01"], R"({"rebusWord":"дом"})");
  // Two logged requests do not mean two handled replies, hence a second wait for the line that
  // quotes the server's answer.
  ASSERT_TRUE(StepUntil([&] { return Logged(R"(done {"ok":true})"); }));
}

}  // namespace

namespace {

// "Delivered" means that the server answered at all. The 403 for 2021-05-02 counts just like the
// 200 for 2021-05-01, which makes 2; only a report that gets no answer counts as undelivered.
TEST_F(RequestFrameTest, ReportsTellWhetherTheServerTookThem) {
  server->access_token = "tok-4";
  scripted.Reply("POST", "/calendar/2021-05-01", 200, R"({"done":true})");
  scripted.Reply("POST", "/calendar/2021-05-02", 403, R"({"title":"Forbidden","message":"not open yet"})");
  int delivered = 0, undelivered = 0;
  server->StartTask(server->SetRebusDoneByDate(
      "2021-05-01", "дом", [&] { ++delivered; }, [&] { ++undelivered; }));
  server->StartTask(server->SetRebusDoneByDate(
      "2021-05-02", "лес", [&] { ++delivered; }, [&] { ++undelivered; }));
  ASSERT_TRUE(StepUntil([&] { return delivered == 2; }));  // an error record is an answer too
  EXPECT_EQ(undelivered, 0);

  // Nothing listens on this port, so the connection fails and no HTTP answer exists. The replies
  // scripted above play no part from here on.
  server->serverUrl = "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort());
  server->StartTask(server->SetRebusDone(
      "кот", [&] { ++delivered; }, [&] { ++undelivered; }));
  ASSERT_TRUE(StepUntil([&] { return undelivered == 1; }));
  EXPECT_EQ(delivered, 2);
}

}  // namespace
