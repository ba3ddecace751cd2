/*
 * Drives an HTTP client end to end against small local servers and checks both what the server saw
 * and what the caller got back. The usual path is to script a reply, build a request with Make,
 * run it through Exchange, then compare the response with the last request the server recorded.
 * Transfers move on while the client is polled, so the waits for a reply are polling loops with a
 * deadline. The numbers compared with curlCode are libcurl's own error codes, with 0 for a
 * transfer that itself went through.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/http_body.h"
#include "platform/log.h"
#include "tests/platform/scripted_server.h"
#include "tests/platform/test_certificate.h"

namespace {

using platform::HttpClient;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpResult;
using testing_http::ScriptedServer;

// Polls until the callback has run (at most 10 s of real time).
HttpResponse Exchange(HttpClient& client, HttpRequest request) {
  HttpResponse out;
  bool done = false;
  // The callback writes to the two locals above by reference, and done ends the polling loop
  // below, so out is complete by the time it is returned.
  client.Send(std::move(request), [&](const HttpResponse& response) {
    out = response;
    done = true;
  });
  // The steady clock is not moved by changes of the system time, so the deadline holds even if the
  // wall clock jumps.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) client.WaitAndPoll(10);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. After
  // a time-out the caller gets a default-built response and its own checks run on that.
  EXPECT_TRUE(done) << "no reply";
  return out;
}

// Leaves every field but the method and address at its default, so a test sets just the switches
// it is about.
HttpRequest Make(HttpMethod method, std::string url) {
  HttpRequest request;
  request.method = method;
  request.url = std::move(url);
  return request;
}

// GoogleTest builds a new fixture for each test, so scripted replies and recorded requests do not
// carry over. The client is declared after the server and is therefore destroyed first, while the
// server still exists.
class HttpClientTest : public ::testing::Test {
 protected:
  ScriptedServer server;
  HttpClient client;
};

// One row of the table below: fill alters a request that already has its method and address, and
// the seen fields are what the server must have recorded.
struct BodyCase {
  const char* name;
  HttpMethod method;
  std::function<void(HttpRequest&)> fill;
  const char* seenMethod;
  const char* seenContentType;  // nullptr: no such header
  // A std::string, not a C string like its neighbours, because one expected body holds a NUL byte.
  std::string seenBody;
};

TEST_F(HttpClientTest, BodiesArriveAsSentWithTheirTypeAndSize) {
  // The explicit length keeps all four bytes (a, NUL, b, 0xff); built from the literal alone, the
  // string would end at the NUL after one byte.
  const std::string binary("a\0b\xff", 4);
  const std::vector<BodyCase> cases = {
      {"get", HttpMethod::Get, [](HttpRequest&) {}, "GET", nullptr, ""},
      {"get ignores a body", HttpMethod::Get, [](HttpRequest& r) { r.body = "x"; }, "GET", nullptr, ""},
      {"post json", HttpMethod::Post,
       [](HttpRequest& r) { platform::SetRawBody(r, R"({"deviceId":"d1"})", "application/json"); }, "POST",
       "application/json", R"({"deviceId":"d1"})"},
      {"post without type", HttpMethod::Post, [&](HttpRequest& r) { r.body = binary; }, "POST", nullptr,
       binary},
      {"put bytes", HttpMethod::Put,
       [&](HttpRequest& r) { platform::SetRawBody(r, binary, "application/octet-stream"); }, "PUT",
       "application/octet-stream", binary},
      {"empty post", HttpMethod::Post, [](HttpRequest&) {}, "POST", nullptr, ""},
      {"form", HttpMethod::Post,
       [](HttpRequest& r) {
         // Covers the escapes a form needs: each UTF-8 byte of the Cyrillic name is written as
         // %XX, the space becomes %20 rather than a plus, and the & and = inside the password
         // become %26 and %3D so that they cannot split the field. The fields keep the order given
         // here.
         platform::SetFormBody(r,
                               {{"grant_type", "password"}, {"username", "адм ин"}, {"password", "a&b=c"}});
       },
       "POST", "application/x-www-form-urlencoded",
       "grant_type=password&username=%D0%B0%D0%B4%D0%BC%20%D0%B8%D0%BD&password=a%26b%3Dc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request = Make(c.method, server.Url("/echo"));
    c.fill(request);
    HttpResponse response = Exchange(client, request);
    EXPECT_EQ(response.result, HttpResult::ProtocolError);  // unscripted path: 404
    // Exchange has waited for the reply, so the last recorded request is the one from this row.
    auto seen = server.Requests().back();
    EXPECT_EQ(seen.method, c.seenMethod);
    EXPECT_EQ(seen.path, "/echo");
    EXPECT_EQ(seen.body, c.seenBody);
    if (c.seenContentType) {
      EXPECT_EQ(seen.Header("Content-Type"), c.seenContentType);
    } else {
      // Has is asked here because Header gives an empty string for an absent header too, which
      // would not tell a missing type from an empty one.
      EXPECT_FALSE(seen.Has("Content-Type")) << seen.Header("Content-Type");
    }
    // The length is checked for bodies only. An empty POST must still announce itself with a
    // Content-Length of 0.
    if (c.method != HttpMethod::Get) {
      EXPECT_EQ(seen.Header("Content-Length"), std::to_string(c.seenBody.size()));
    }
  }
}

TEST_F(HttpClientTest, MultipartPartsArriveAsFieldsAndFiles) {
  std::string fieldData, fileData, fileName, fileType;
  // The handler copies the parts into the locals above before its reply goes out, so they are
  // filled once Exchange has returned that reply.
  server.On("POST", "/upload", [&](const httplib::Request& req, httplib::Response& res) {
    fieldData = req.get_file_value("rebusWord").content;
    auto file = req.get_file_value("picture");
    fileData = file.content;
    fileName = file.filename;
    fileType = file.content_type;
    res.set_content("ok", "text/plain");
  });
  HttpRequest request = Make(HttpMethod::Post, server.Url("/upload"));
  // Holds a line break, two dashes and a NUL, the bytes most likely to confuse a multipart writer
  // or reader: the first two look like the start of a boundary, and the NUL would end a C string.
  // The explicit length carries the data past the NUL.
  const std::string jpeg("\xff\xd8\xff\xe0\r\n--x\0end", 12);
  // The first part is a plain field with a name and a value; the second adds a file name and a
  // type, which makes it a file part.
  platform::SetMultipartBody(request, {{"rebusWord", "кот"}, {"picture", jpeg, "cat.jpg", "image/jpeg"}});
  HttpResponse response = Exchange(client, request);
  EXPECT_EQ(response.result, HttpResult::Success);
  EXPECT_EQ(response.body, "ok");
  EXPECT_EQ(fieldData, "кот");
  EXPECT_EQ(fileData, jpeg);
  EXPECT_EQ(fileName, "cat.jpg");
  EXPECT_EQ(fileType, "image/jpeg");
}

TEST_F(HttpClientTest, HeadersGoOutAndComeBack) {
  server.On("GET", "/h", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Reply", "yes");
    res.set_content("{}", "application/json");
  });
  HttpRequest request = Make(HttpMethod::Get, server.Url("/h"));
  // If the third value went out as it stands, its CR LF would end the X-Bad line and the rest
  // would reach the server as a header of its own, X-Injected.
  request.headers = {
      {"Authorization", "Bearer t0k"}, {"zoneOffsetInHours", "05"}, {"X-Bad", "a\r\nX-Injected: 1"}};
  HttpResponse response = Exchange(client, request);
  ASSERT_EQ(response.result, HttpResult::Success);
  EXPECT_EQ(response.status, 200);
  // Asked for in lower case although the server set X-Reply, since header names do not depend on
  // case.
  EXPECT_EQ(response.Header("x-reply"), "yes");
  EXPECT_EQ(response.Header("Content-Type"), "application/json");
  auto seen = server.Requests().back();
  EXPECT_EQ(seen.Header("Authorization"), "Bearer t0k");
  EXPECT_EQ(seen.Header("zoneOffsetInHours"), "05");
  // The offending header is left out whole; it is not cut at the line break and sent in part.
  EXPECT_FALSE(seen.Has("X-Bad"));
  EXPECT_FALSE(seen.Has("X-Injected"));
}

TEST_F(HttpClientTest, HeadersThatCannotBeSentAsTheyStandAreDropped) {
  // sent tells whether the header must reach the server unchanged or not at all; there is no third
  // outcome such as a cleaned-up value.
  struct Case {
    std::string name;
    std::string value;
    bool sent;
  };
  // The first two rows show that a tab and UTF-8 bytes are allowed in a value. The next four are
  // refused for a control character in the value, the last four for the name: a space, a colon,
  // letters outside ASCII, or nothing at all.
  const Case cases[] = {
      {"X-Plain", "a b\tc", true},
      {"X-Utf8", "кот", true},
      {"X-Nul", std::string("Bearer t0k\0evil", 15), false},  // would go out cut short
      {"X-Ctl", "a\x01b", false},
      {"X-Del", "a\x7f", false},
      {"X-Lf", "a\nX-Injected: 1", false},
      {"X Space", "v", false},
      {"X:Colon", "v", false},
      {"Ключ", "v", false},
      {"", "v", false},
  };
  HttpRequest request = Make(HttpMethod::Get, server.Url("/h"));
  for (const auto& c : cases) request.headers[c.name] = c.value;
  server.Reply("GET", "/h", 200, "{}");
  // Empties the captured log, so that the count further down covers this exchange alone.
  platform::TakeCapturedLog();
  ASSERT_EQ(Exchange(client, request).result, HttpResult::Success);
  auto seen = server.Requests().back();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(seen.Has(c.name), c.sent);
    if (c.sent) {
      EXPECT_EQ(seen.Header(c.name), c.value);
    }
  }
  EXPECT_FALSE(seen.Has("X-Injected"));
  // Sent raw, the name X:Colon would be read as a header X, because a name ends at its first
  // colon.
  EXPECT_FALSE(seen.Has("X"));
  const auto log = platform::TakeCapturedLog();
  // One log line for each refused header: ten rows less the two that are sent leaves eight.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.starts_with("Header dropped"); }),
            8);
}

TEST_F(HttpClientTest, RepliesPastTheirLimitsEndAsNetworkErrors) {
  const std::string big(100000, 'b');
  server.Reply("GET", "/sized", 200, big, "text/plain");
  // A chunked reply announces no total size, so the client can find it too large only by counting
  // the bytes as they come in. The sized reply above states its length up front.
  server.On("GET", "/chunked", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      // Ten writes of 10000 bytes give 100000 in all, the same content as big, so both paths can
      // be compared with it.
      for (int i = 0; i < 10; ++i) sink.write(big.data(), 10000);
      sink.done();
      return true;
    });
  });
  server.On("GET", "/headers", [](const httplib::Request&, httplib::Response& res) {
    // 300 headers of 1000 bytes each make over 300000 bytes, past the 262144 allowed for headers,
    // while the two-byte body is far below the limit of its row.
    for (int i = 0; i < 300; ++i) res.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
    res.set_content("{}", "application/json");
  });
  struct Case {
    const char* path;
    std::size_t limit;
    HttpResult result;
    const char* error;
  };
  // The limit is inclusive: 100000 bytes pass at a limit of 100000 and fail at 99999. Headers have
  // a fixed limit of their own, which maxReplyBytes does not change.
  const Case cases[] = {
      {"/sized", 100000, HttpResult::Success, ""},
      {"/sized", 99999, HttpResult::NetworkError, "The reply is larger than 99999 bytes"},
      {"/chunked", 100000, HttpResult::Success, ""},
      {"/chunked", 50000, HttpResult::NetworkError, "The reply is larger than 50000 bytes"},
      {"/headers", 100000, HttpResult::NetworkError, "The reply's headers are larger than 262144 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " " << c.limit);
    HttpRequest request = Make(HttpMethod::Get, server.Url(c.path));
    request.maxReplyBytes = c.limit;
    HttpResponse response = Exchange(client, request);
    EXPECT_EQ(response.result, c.result);
    EXPECT_EQ(response.error, c.error);
    if (c.result == HttpResult::Success) {
      EXPECT_EQ(response.body, big);
    } else {
      // 63 is libcurl's code for a file size exceeded. The part of the body that had already
      // arrived is not handed on.
      EXPECT_EQ(response.curlCode, 63);
      EXPECT_EQ(response.body, "");
    }
  }
}

TEST_F(HttpClientTest, ASilentServerCannotHoldARequestForEver) {
  testing_http::SilentServer silent;
  HttpRequest request = Make(HttpMethod::Get, silent.Url("/rebuses/daily"));
  request.stallSeconds = 1;  // no overall time-out, as the box requests send them
  HttpResponse stalled = Exchange(client, request);
  EXPECT_EQ(stalled.result, HttpResult::NetworkError);
  // 28 is libcurl's time-out code, which a stalled transfer shares with one that runs past its
  // overall time.
  EXPECT_EQ(stalled.curlCode, 28);

  // A time-out too long to hold in milliseconds is no time-out at all.
  server.Reply("GET", "/ok", 200, "{}");
  // None of these fits an integer count of milliseconds, and converting such a double to an
  // integer is undefined in C++. NaN needs its own row because every ordering comparison with it
  // is false, so a plain check for "too large" lets it through.
  for (double seconds : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
    HttpRequest endless = Make(HttpMethod::Get, server.Url("/ok"));
    endless.timeoutSeconds = seconds;
    endless.stallSeconds = seconds;
    EXPECT_EQ(Exchange(client, endless).result, HttpResult::Success) << seconds;
  }
}

TEST_F(HttpClientTest, ContinueHandshakeAndChunkingFollowTheirSwitches) {
  // The length returns below as the Content-Length of 3000 that is expected whenever chunking is
  // off.
  const std::string body(3000, 'z');
  for (bool expect : {false, true})
    for (bool chunked : {false, true}) {
      SCOPED_TRACE(testing::Message() << "expect " << expect << " chunked " << chunked);
      for (HttpMethod method : {HttpMethod::Post, HttpMethod::Put}) {
        HttpRequest request = Make(method, server.Url("/up"));
        platform::SetRawBody(request, body, "text/plain");
        request.expect100Continue = expect;
        request.chunkedTransfer = chunked;
        // The result is ignored: nothing is scripted for this path, and only the request as
        // recorded matters.
        Exchange(client, request);
        auto seen = server.Requests().back();
        EXPECT_EQ(seen.body, body);
        EXPECT_EQ(seen.Has("Expect"), expect);
        if (expect) {
          EXPECT_EQ(seen.Header("Expect"), "100-continue");
        }
        // The two ways of framing a body exclude each other: a chunked request carries no
        // Content-Length, and one with a length carries no Transfer-Encoding.
        EXPECT_EQ(seen.Header("Transfer-Encoding"), chunked ? "chunked" : "");
        EXPECT_EQ(seen.Header("Content-Length"), chunked ? "" : "3000");
      }
    }
}

TEST_F(HttpClientTest, StatusesAreProtocolOutcomesNotNetworkErrors) {
  server.Reply("GET", "/ok", 200, "{}");
  server.Reply("GET", "/missing", 404, "<html>nope</html>", "text/html");
  server.Reply("GET", "/broken", 500, R"({"title":"x","message":"y"})");
  // The client follows the redirect itself, so the /moved row below expects the status and body of
  // /ok, not those of the redirect.
  server.On("GET", "/moved",
            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
  // For a failing status, error holds the reply's status line and body is still delivered, so a
  // caller can read an error description sent by the server.
  struct Case {
    const char* path;
    HttpResult result;
    long status;
    const char* body;
    const char* error;
  } cases[] = {
      {"/ok", HttpResult::Success, 200, "{}", ""},
      {"/moved", HttpResult::Success, 200, "{}", ""},
      {"/missing", HttpResult::ProtocolError, 404, "<html>nope</html>", "HTTP/1.1 404 Not Found"},
      {"/broken", HttpResult::ProtocolError, 500, R"({"title":"x","message":"y"})",
       "HTTP/1.1 500 Internal Server Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse response = Exchange(client, Make(HttpMethod::Get, server.Url(c.path)));
    EXPECT_EQ(response.result, c.result);
    EXPECT_FALSE(response.IsNetworkError());
    // As far as libcurl is concerned the transfer worked, whatever the status says.
    EXPECT_EQ(response.curlCode, 0);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.error, c.error);
  }
}

TEST_F(HttpClientTest, RefusedConnectionAndSilenceAreNetworkErrors) {
  HttpResponse refused = Exchange(
      client, Make(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()) + "/"));
  EXPECT_EQ(refused.result, HttpResult::NetworkError);
  // 7 is libcurl's code for a failed connection. The status stays 0 because no reply line was ever
  // read.
  EXPECT_EQ(refused.curlCode, 7);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());

  testing_http::SilentServer silent;
  HttpRequest request = Make(HttpMethod::Post, silent.Url("/users/login"));
  platform::SetRawBody(request, "{}", "application/json");
  // A fraction of a second, so the time-out has to survive conversion as 300 ms; cut to whole
  // seconds it would be 0, which libcurl takes as no time-out.
  request.timeoutSeconds = 0.3;
  HttpResponse timedOut = Exchange(client, request);
  EXPECT_EQ(timedOut.result, HttpResult::NetworkError);
  EXPECT_EQ(timedOut.curlCode, 28);
  EXPECT_EQ(timedOut.status, 0);
}

// A request marked to start at once begins its connection when it is sent, so the first poll after it
// (the next frame) already writes it; unmarked, that poll only begins the connection.
TEST_F(HttpClientTest, ARequestMarkedToStartAtOnceGoesOutAtTheFirstPoll) {
  server.Reply("GET", "/next", 200, "ok");
  for (bool atOnce : {true, false}) {
    HttpClient fresh;  // a new connection each time
    // The server outlives both rounds and goes on counting, so arrival is measured from the number
    // recorded before this round.
    const size_t before = server.Requests().size();
    HttpRequest request = Make(HttpMethod::Get, server.Url() + "/next");
    request.startAtOnce = atOnce;
    // The handle has to stay alive until the reply is in, since destroying it aborts the transfer.
    platform::HttpOperation op = fresh.Send(std::move(request));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the frame in which it was sent
    fresh.Poll();
    // For the unmarked request the expected answer is false, so that round waits out the full half
    // second. No polling takes place meanwhile, so whatever arrives was written by the single Poll
    // above.
    const bool arrived = server.WaitForRequests(before + 1, 0.5);
    EXPECT_EQ(arrived, atOnce) << (atOnce ? "marked" : "unmarked");
    // Now polls without restraint, to show that the unmarked request was merely later and
    // completes as well.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) fresh.WaitAndPoll(10);
    EXPECT_EQ(op.Response().status, 200);
  }
}

TEST_F(HttpClientTest, PictureRepliesDecodeOrFailAsDataErrors) {
  // A 2 x 1 PNG: one red pixel, one half-transparent blue pixel.
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                               0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                               0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
                               0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                               0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x6a, 0x81, 0x31, 0xe1, 0x00,
                               0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The size is passed because the picture contains zero bytes, at which a plain C string would
  // end.
  server.Reply("GET", "/pic.png", 200, std::string(reinterpret_cast<const char*>(png), sizeof png),
               "image/png");
  server.Reply("GET", "/not-a-pic", 200, "<html>gone</html>", "text/html");

  HttpRequest request = Make(HttpMethod::Get, server.Url("/pic.png"));
  request.replyKind = platform::HttpReplyKind::Image;
  HttpResponse picture = Exchange(client, request);
  ASSERT_EQ(picture.result, HttpResult::Success) << picture.error;
  EXPECT_EQ(picture.image.width, 2);
  EXPECT_EQ(picture.image.height, 1);
  // Four bytes a pixel in the order red, green, blue, alpha. The blue stays 0xff beside an alpha
  // of 0x80, so colours are not multiplied by their alpha.
  EXPECT_EQ(picture.image.pixels, (std::vector<std::uint8_t>{0xff, 0, 0, 0xff, 0, 0, 0xff, 0x80}));

  // The request still asks for an image. A 200 reply that does not decode is a data error rather
  // than a protocol error, and its raw body is kept for the caller.
  request.url = server.Url("/not-a-pic");
  HttpResponse notPicture = Exchange(client, request);
  EXPECT_EQ(notPicture.result, HttpResult::DataProcessingError);
  EXPECT_EQ(notPicture.status, 200);
  EXPECT_EQ(notPicture.body, "<html>gone</html>");
}

// Does not use the fixture, since it needs a server with a certificate and two clients that differ
// in what they trust.
TEST(HttpsTest, CertificatesAreVerifiedAgainstTheGivenFile) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("rebus-http-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  testing_http::TestCertificate certificate;
  // Joining an empty name leaves a trailing separator on the path, so file names can be appended
  // to it directly.
  ASSERT_TRUE(testing_http::MakeTestCertificate((dir / "").string(), certificate));
  ScriptedServer server(
      std::make_unique<httplib::SSLServer>(certificate.certFile.c_str(), certificate.keyFile.c_str()));
  server.Reply("GET", "/calendar/today", 200, R"({"today":"2021-05-03"})");
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/calendar/today";

  HttpClient trusting({certificate.certFile});
  HttpResponse ok = Exchange(trusting, Make(HttpMethod::Get, url));
  EXPECT_EQ(ok.result, HttpResult::Success) << ok.error;
  EXPECT_EQ(ok.body, R"({"today":"2021-05-03"})");

  HttpClient systemStore;
  HttpResponse rejected = Exchange(systemStore, Make(HttpMethod::Get, url));
  EXPECT_EQ(rejected.result, HttpResult::NetworkError);
  EXPECT_EQ(rejected.curlCode, 60);  // peer certificate not trusted
  // The refusal comes during the TLS handshake, before any HTTP is sent, so the server has still
  // recorded only the first client's request.
  EXPECT_EQ(server.Requests().size(), 1u);

  // A secure request follows redirects to secure addresses only: its password never goes out in clear.
  ScriptedServer plain;
  plain.Reply("POST", "/token", 200, R"({"access_token":"a"})");
  const std::string base = "https://127.0.0.1:" + std::to_string(server.Port());
  // Status 307 keeps the method and the body, so following this redirect would post the password
  // form again, this time to a plain HTTP address.
  server.On("POST", "/token", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plain.Url("/token"), 307);
  });
  server.On("POST", "/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(base + "/calendar/today", 307);
  });
  // Scripted apart from the GET of the same path, because the redirected request arrives as a
  // POST.
  server.Reply("POST", "/calendar/today", 200, R"({"today":"2021-05-03"})");
  HttpRequest login = Make(HttpMethod::Post, base + "/token");
  platform::SetFormBody(login, {{"grant_type", "password"}, {"password", "hunter2"}});
  HttpResponse downgraded = Exchange(trusting, login);
  EXPECT_EQ(downgraded.result, HttpResult::NetworkError);
  EXPECT_EQ(downgraded.curlCode, 1);  // protocol not allowed
  EXPECT_TRUE(plain.Requests().empty());
  login.url = base + "/moved";
  HttpResponse secure = Exchange(trusting, login);
  EXPECT_EQ(secure.result, HttpResult::Success) << secure.error;
  // The form was sent again in full to the second secure address, as 307 demands.
  EXPECT_EQ(server.Requests().back().body, "grant_type=password&password=hunter2");
  std::filesystem::remove_all(dir);
}

// A coroutine that starts at once and frees itself at its end.
struct Detached {
  struct promise_type {
    Detached get_return_object() { return {}; }
    // The body runs inside the call itself, up to its first real suspension.
    std::suspend_never initial_suspend() { return {}; }
    // Without a suspension at the end the frame is destroyed as soon as the body finishes, so no
    // handle is needed to free it. The language requires noexcept here.
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    // No caller is left waiting who could receive the exception.
    void unhandled_exception() { std::terminate(); }
  };
};

// steps is 1 while the reply is awaited and 2 once it has been stored. client, out and steps are
// references and must outlive the coroutine; url is a value and so lives in its frame.
Detached Fetch(HttpClient& client, std::string url, HttpResponse& out, int& steps) {
  steps = 1;
  // The operation returned by Send is a temporary kept in the coroutine frame until the whole
  // expression ends, so it is not dropped, and the transfer not aborted, during the wait.
  out = co_await client.Send(Make(HttpMethod::Get, std::move(url)));
  steps = 2;
}

TEST_F(HttpClientTest, AwaitingCoroutineResumesInsidePoll) {
  server.Reply("GET", "/calendar", 200, R"({"rebuses":[]})");
  HttpResponse response;
  int steps = 0;
  Fetch(client, server.Url("/calendar"), response, steps);
  // Fetch has returned at its co_await, with the request sent but no reply delivered: that takes a
  // poll.
  EXPECT_EQ(steps, 1);
  ASSERT_TRUE(server.WaitForRequests(0));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (steps == 1 && std::chrono::steady_clock::now() < deadline) client.WaitAndPoll(10);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(response.result, HttpResult::Success);
  EXPECT_EQ(response.body, R"({"rebuses":[]})");
  EXPECT_EQ(client.Pending(), 0);
}

TEST_F(HttpClientTest, DroppingTheHandleAbortsTheTransfer) {
  testing_http::SilentServer silent;
  {
    platform::HttpOperation operation = client.Send(Make(HttpMethod::Get, silent.Url("/")));
    // Starts the transfer, so that what is dropped below is already under way. The silent server
    // ensures that it cannot finish by itself.
    client.Poll();
    EXPECT_EQ(client.Pending(), 1);
    EXPECT_FALSE(operation.IsDone());
  }
  // The count falls as soon as the handle is destroyed, without waiting for another poll.
  EXPECT_EQ(client.Pending(), 0);
  // Polling again checks that the client keeps working after a transfer was taken away from it.
  client.Poll();
}

}  // namespace
