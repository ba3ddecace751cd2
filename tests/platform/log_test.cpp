#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

TEST(LogTest, SecretsAreMaskedInEveryLine) {
  platform::AddLogSecret("s3cr3t-admin-code");
  platform::AddLogSecret("hunter2");
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Authorization Bearer eyJhbGciOi.payload.sig", "Authorization Bearer ***"},
      {"{\"Authorization\":\"Bearer abc123\"}", "{\"Authorization\":\"Bearer ***\"}"},
      {"code s3cr3t-admin-code entered", "code *** entered"},
      {"login as admin/hunter2", "login as admin/***"},
      {R"({"username":"admin","password":"p@ss \"q\"","x":1})",
       R"({"username":"admin","password":"***","x":1})"},
      {R"({"accessToken":"keep","access_token": "abc","refresh_token":"def"})",
       R"({"accessToken":"keep","access_token": "***","refresh_token":"***"})"},
      {R"({"token":12345,"client_secret":"cs"})", R"({"token":"***","client_secret":"***"})"},
      {"grant_type=password&username=u&password=pw&client_secret=abc",
       "grant_type=password&username=u&password=***&client_secret=***"},
      {"GET /x?token=abc&page=2", "GET /x?token=***&page=2"},
      {"request.isNetworkError == true \n request guid: 1234",
       "request.isNetworkError == true \n request guid: 1234"},
      {"password reset requested", "password reset requested"},
      {"authorization: BEARER abc.def", "authorization: BEARER ***"},
      {"ends with Bearer", "ends with Bearer"},
      {R"({"Password" : "x y","tokens":"keep","mytoken":"keep"})",
       R"({"Password" : "***","tokens":"keep","mytoken":"keep"})"},
      {R"(["password", "token"])", R"(["password", "token"])"},
      {"mytoken=abc&token=", "mytoken=abc&token=***"},
      {R"({"password":"a\"b","next":"c"})", R"({"password":"***","next":"c"})"},
      {R"({"password":")", R"({"password":"***")"},
      {"Загрузка коробки 3", "Загрузка коробки 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MaskSecrets(c.in), c.out) << c.in;
}

TEST(LogTest, CaptureHoldsMaskedLinesUntilTaken) {
  platform::TakeCapturedLog();
  platform::Log("first Bearer tok");
  platform::Logf("here we have error {}", "y");
  EXPECT_EQ(platform::CapturedLog().size(), 2u);
  auto lines = platform::TakeCapturedLog();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "first Bearer ***");
  EXPECT_EQ(lines[1], "here we have error y");
  EXPECT_TRUE(platform::TakeCapturedLog().empty());
}

}  // namespace
