// Pictures and cloud storage served from the server's own folders, and the time service.
#include <gtest/gtest.h>

#include <regex>

#include "reference_server/civil_date.h"
#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

namespace fs = std::filesystem;

class FilesAndTimeTest : public SharedServerTest<FilesAndTimeTest> {
 protected:
};

TEST_F(FilesAndTimeTest, StorageFilesAreServedAsBytes) {
  auto res = client->Get("/storage/android/notes.bin");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, std::string("PKG\0notes", 9));
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/octet-stream");
  auto missing = client->Get("/storage/android/other.bin");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(IsErrorRecord(missing->body));
}

TEST_F(FilesAndTimeTest, NamesThatLeaveTheFolderAreRefused) {
  // A secret beside the files folder and links that point out of it.
  WriteFile(server->FilesDir() / "secret.txt", "do not serve");
  fs::create_symlink(server->FilesDir() / "secret.txt", server->FilesDir() / "pictures" / "link-out.png");
  fs::create_symlink(server->FilesDir(), server->FilesDir() / "storage" / "dir-out");
  fs::create_symlink(server->FilesDir() / "pictures" / "d002.png",
                     server->FilesDir() / "pictures" / "link-in.png");
  const char* paths[] = {
      "/pictures/../secret.txt",   "/pictures/%2e%2e/secret.txt", "/pictures/%2E%2E%2Fsecret.txt",
      "/pictures/..%2fsecret.txt", "/pictures//etc/passwd",       "/pictures/%2Fetc%2Fpasswd",
      "/pictures/link-out.png",    "/storage/dir-out/secret.txt", "/storage/../server.db",
      "/pictures/./d001.png",      "/pictures/..\\secret.txt",    "/pictures/../../data/server.db"};
  for (const char* path : paths) {
    auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_TRUE(res->status == 400 || res->status == 404) << path << " gave " << res->status;
    EXPECT_TRUE(IsErrorRecord(res->body)) << path;
    EXPECT_EQ(res->body.find("do not serve"), std::string::npos) << path;
  }
  // A link that stays inside the folder is an ordinary file.
  auto inside = client->Get("/pictures/link-in.png");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->status, 200);
}

TEST_F(FilesAndTimeTest, PicturesOfTheSetAreCopiedIntoTheServersFolder) {
  // Only the valid entries' pictures are copied; the one outside "pictures/" is not.
  EXPECT_TRUE(fs::exists(server->FilesDir() / "pictures" / "d004.png"));
  EXPECT_FALSE(fs::exists(server->FilesDir() / "outside.png"));
  auto res = client->Get("/pictures/outside.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

TEST_F(FilesAndTimeTest, TimeServiceAnswersMonthDayYearAndClockTime) {
  auto start = refserver::ParseIsoTimestamp(kStartTime).value();
  auto res = client->Get("/time");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(res->body, m, std::regex(R"((\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d):(\d\d))")))
      << res->body;
  int64_t shown = refserver::DaysFromCivil({std::stoi(m[3]), std::stoi(m[1]), std::stoi(m[2])}) * 86400 +
                  std::stoi(m[4]) * 3600 + std::stoi(m[5]) * 60 + std::stoi(m[6]);
  // The clock starts at --now and runs on in real time.
  EXPECT_GE(shown, start);
  EXPECT_LT(shown, start + 600);

  auto moscow = client->Get("/time?tz=UTC%2B3");
  ASSERT_TRUE(moscow);
  EXPECT_EQ(moscow->body.substr(0, 13), "05/03/2021 17");
  auto bad = client->Get("/time?tz=Mars");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_TRUE(IsErrorRecord(bad->body));
}

}  // namespace
}  // namespace refserver_test
