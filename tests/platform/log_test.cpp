#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rebus-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / platform::kLogFileName).string();
  }
  void TearDown() override {
    platform::CloseLogFile();
    std::filesystem::remove_all(dir_);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(LogFileTest, LinesGoToTheFileMaskedAndTheConsoleStaysQuiet) {
  std::ofstream(path_) << "from an earlier run\n";
  ASSERT_TRUE(platform::SetLogFile(path_, false));
  platform::TakeCapturedLog();
  ::testing::internal::CaptureStdout();
  platform::Log("getting network state");
  platform::Log("Authorization Bearer abc.def");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Read(path_), "from an earlier run\ngetting network state\nAuthorization Bearer ***\n");
  EXPECT_EQ(platform::TakeCapturedLog().size(), 2u);  // the driver's log command still sees them

  ASSERT_TRUE(platform::SetLogFile(path_, true));  // --verbose
  ::testing::internal::CaptureStdout();
  platform::Log("ZoomF");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ZoomF\n");
  EXPECT_TRUE(Read(path_).ends_with("***\nZoomF\n"));

  // A file that cannot be opened leaves the lines on the console.
  EXPECT_FALSE(platform::SetLogFile((dir_ / "absent" / "rebus.log").string(), false));
  ::testing::internal::CaptureStdout();
  platform::Log("D1 =5");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "D1 =5\n");
}

TEST_F(LogFileTest, FullFilesMoveAsideSoTheLogStaysBounded) {
  // An earlier run left a full file: it moves aside at once.
  std::ofstream(path_) << std::string(platform::kMaxLogFileBytes, 'x');
  ASSERT_TRUE(platform::SetLogFile(path_, false));
  EXPECT_EQ(std::filesystem::file_size(path_), 0u);
  EXPECT_EQ(std::filesystem::file_size(path_ + ".1"), platform::kMaxLogFileBytes);

  const std::string line(999, 'a');
  for (int i = 0; i < 3500; ++i) platform::Log(i == 3499 ? "last line" : line);
  platform::Log(std::string(3 * platform::kMaxLogFileBytes, 'b'));  // one huge line is cut
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    files.push_back(entry.path().filename().string());
    EXPECT_LE(entry.file_size(), platform::kMaxLogFileBytes) << entry.path();
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"rebus.log", "rebus.log.1"}));
  const std::string previous = Read(path_ + ".1");
  EXPECT_TRUE(previous.ends_with(line + "\nlast line\n"));  // whole lines, the latest kept
  EXPECT_EQ(Read(path_), std::string(platform::kMaxLogFileBytes - 1, 'b') + "\n");
  platform::TakeCapturedLog();
}

}  // namespace
