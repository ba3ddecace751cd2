// The weekly packages of the cloud storage: one for every week number the game's clock gives, each week
// keeping its rebus when the weekly set changes.
#include <gtest/gtest.h>

#include "platform/package.h"
#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

struct Unpacked {
  std::vector<std::string> entries;
  std::string picture;
  std::string xml;
};

// The package of a week, opened as the game opens it.
std::optional<Unpacked> WeekPackage(httplib::Client& client, int week,
                                    const std::string& extension = ".pkg") {
  auto res = client.Get("/storage/android/w_" + std::to_string(week) + "_0" + extension);
  if (!res || res->status != 200) return std::nullopt;
  auto package = platform::Package::OpenBytes(res->body);
  if (!package) return std::nullopt;
  std::string number = std::to_string(week);
  return Unpacked{package->Entries(), package->Read("1_" + number + ".jpg").value_or(""),
                  package->Read("W_" + number + ".xml").value_or("")};
}

std::string Picture(const RunningServer& server, const std::string& id) {
  return ReadFile(server.ContentDir() / "weekly" / "pictures" / (id + ".jpg"));
}

TEST(WeeklyTest, EveryWeekOfTheClockHasAPackageWithItsPictureAndAnswer) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  // The set's valid entries in order: w01 ОКНО, w02 ЕЛКА (Ё written Е), w03 МОСТ.
  const std::pair<std::string, std::string> set[] = {{"w01", "ОКНО"}, {"w02", "ЕЛКА"}, {"w03", "МОСТ"}};
  for (int week = 85; week <= 119; ++week) {
    auto package = WeekPackage(*client, week);
    ASSERT_TRUE(package) << week;
    std::string number = std::to_string(week);
    EXPECT_EQ(package->entries, (std::vector<std::string>{"1_" + number + ".jpg", "W_" + number + ".xml"}));
    const auto& [id, answer] = set[(week - 85) % 3];
    EXPECT_EQ(package->picture, Picture(server, id)) << week;
    EXPECT_EQ(package->xml, "<levels><level body=\"" + answer + "\"/></levels>") << week;
  }
}

TEST(WeeklyTest, OtherWeeksAndExtensionsAreNotFound) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  for (const char* path :
       {"/storage/android/w_84_0.pkg", "/storage/android/w_120_0.pkg", "/storage/android/w_85_0.zip",
        "/storage/android/w_85_1.pkg", "/storage/android/w_0085_0.pkg0"}) {
    auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_TRUE(IsErrorRecord(res->body)) << path;
  }
}

TEST(WeeklyTest, AWeekKeepsItsRebusWhenTheSetGrows) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  ASSERT_TRUE(WeekPackage(*client, 85));
  ASSERT_TRUE(WeekPackage(*client, 86));
  // Two rebuses join the set at its front.
  auto file = server.ContentDir() / "weekly" / "weekly.json";
  auto set = nlohmann::json::parse(ReadFile(file));
  set.insert(set.begin(), nlohmann::json{{"id", "w05"}, {"answer", "ДОМ"}, {"picture", "pictures/w05.jpg"}});
  set.insert(set.begin(), nlohmann::json{{"id", "w04"}, {"answer", "ЛУК"}, {"picture", "pictures/w04.jpg"}});
  WriteFile(file, set.dump());
  WriteJpeg(server.ContentDir() / "weekly" / "pictures" / "w04.jpg", 24, 200);
  WriteJpeg(server.ContentDir() / "weekly" / "pictures" / "w05.jpg", 32, 220);
  ASSERT_TRUE(server.Restart());
  client = server.Client();
  // Weeks given before keep theirs; a week asked for the first time takes its place in the new set
  // (w04 ЛУК, w05 ДОМ, w01, w02, w03).
  EXPECT_EQ(WeekPackage(*client, 85)->picture, Picture(server, "w01"));
  EXPECT_EQ(WeekPackage(*client, 86)->picture, Picture(server, "w02"));
  auto fresh = WeekPackage(*client, 90);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->picture, Picture(server, "w04"));
  EXPECT_EQ(fresh->xml, "<levels><level body=\"ЛУК\"/></levels>");
}

TEST(WeeklyTest, ThePackageExtensionComesFromTheServersConfig) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto config = server.dir.Path() / "config.json";
  auto json = nlohmann::json::parse(ReadFile(config));
  json["packageExtension"] = ".bundle";
  WriteFile(config, json.dump());
  ASSERT_TRUE(server.Restart());
  auto client = server.Client();
  EXPECT_TRUE(WeekPackage(*client, 100, ".bundle"));
  EXPECT_FALSE(WeekPackage(*client, 100, ".pkg"));
}

}  // namespace
}  // namespace refserver_test
