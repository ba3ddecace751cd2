/*
 * Checks that the settings loader takes in the shipped config/default.json, names the file and
 * field when something is wrong, and lays local.json and environment variables over the defaults.
 * The fixture gives each test a new temporary folder and a parsed copy of the shipped file. Tests
 * alter such a copy, write it to the folder and load it from there, which also keeps a local.json
 * of the source tree out of the way. The last test needs no files: it applies a server override to
 * a Settings value in memory.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/records.h"
#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

std::string SourceDir() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  return dir ? dir : ".";
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X characters, so this must be a writable
    // array, and dir_ is set only after the call.
    char pattern[] = "/tmp/rebus-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ifstream in(SourceDir() + "/config/default.json");
    ASSERT_TRUE(in) << "config/default.json not found";
    defaults_ = nlohmann::ordered_json::parse(in);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the loader opens it.
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir_;
  platform::Json defaults_;
};

// The expected values repeat those in config/default.json, so a change there must be made here as
// well. The font settings only have to be non-empty.
TEST_F(SettingsTest, DefaultFileLoadsEveryField) {
  std::string error;
  auto s = platform::LoadSettings(SourceDir() + "/config/default.json", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->serverUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(s->authServerUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(s->boxHost, "http://127.0.0.1:8080");
  EXPECT_EQ(s->timeServiceUrl, "http://127.0.0.1:8080/time");
  EXPECT_EQ(s->storageUrl, "http://127.0.0.1:8080/storage");
  EXPECT_EQ(s->packageExtension, ".pkg");
  EXPECT_EQ(s->adAppKey, "7d1f0e3a");
  EXPECT_EQ(s->pushAppId, "local-push");
  EXPECT_TRUE(s->storeLinks.otherGame1.starts_with("https://example.com/"));
  EXPECT_TRUE(s->storeLinks.otherGame2.starts_with("https://example.com/"));
  EXPECT_EQ(s->prices.PriceWord, 350);
  EXPECT_EQ(s->prices.PriceLetter, 100);
  EXPECT_EQ(s->prices.PricePecil, 50);
  EXPECT_EQ(s->caFile, "");
  EXPECT_FALSE(s->fontDir.empty());
  EXPECT_FALSE(s->emojiFont.empty());
}

TEST_F(SettingsTest, DefaultFileCarriesNoSecrets) {
  // Fatal, because operator[] would otherwise add an absent "admin". An absent field below comes
  // back as null, which does not equal a string, so all four must be present.
  ASSERT_TRUE(defaults_.contains("admin"));
  for (const char* field : {"code", "user", "password", "boxId"})
    EXPECT_EQ(defaults_["admin"][field], "") << field;
}

TEST_F(SettingsTest, BadFilesNameTheFileAndTheField) {
  struct Case {
    const char* name;
    // Takes the defaults by value, so an edit for one case does not reach the next. A null
    // function means that no file is written at all.
    std::function<std::string(platform::Json)> text;
    const char* expected;
  };
  const Case cases[] = {
      {"missing.json", nullptr, "cannot be read"},
      {"broken.json", [](platform::Json) { return std::string("{\"serverUrl\": "); }, "not a JSON object"},
      {"array.json", [](platform::Json) { return std::string("[]"); }, "not a JSON object"},
      {"nourl.json",
       [](platform::Json j) {
         j.erase("serverUrl");
         return j.dump();
       },
       "\"serverUrl\" is missing"},
      {"price.json",
       [](platform::Json j) {
         // A number in quotes is refused, not converted.
         j["prices"]["PriceWord"] = "350";
         return j.dump();
       },
       "\"prices.PriceWord\" must be an integer"},
      {"wrapping price.json",
       [](platform::Json j) {
         j["prices"]["PriceLetter"] = 18446744073709551615ull;  // read as signed it would be -1
         return j.dump();
       },
       "\"prices.PriceLetter\" must be an integer from 0 to 2147483647"},
      {"negative price.json",
       [](platform::Json j) {
         j["prices"]["PricePecil"] = -50;  // buying pencils would pay coins
         return j.dump();
       },
       "\"prices.PricePecil\" must be an integer from 0 to 2147483647"},
      {"huge price.json",
       [](platform::Json j) {
         // One more than the largest 32-bit int, so the first value past the upper bound.
         j["prices"]["PriceWord"] = 2147483648ll;
         return j.dump();
       },
       "\"prices.PriceWord\" must be an integer from 0 to 2147483647"},
      {"admin.json",
       [](platform::Json j) {
         // A section of the wrong type is reported under its own name, not as a list of missing
         // fields.
         j["admin"] = 1;
         return j.dump();
       },
       "\"admin\" must be an object"},
      {"nouser.json",
       [](platform::Json j) {
         j["admin"].erase("user");
         return j.dump();
       },
       "\"admin.user\" is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is new for this test, so the path of the case without text points at nothing.
    std::string path = c.text ? Write(c.name, c.text(defaults_)) : (dir_ / c.name).string();
    std::string error;
    EXPECT_FALSE(platform::LoadSettings(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(SettingsTest, UnknownFieldsAreIgnored) {
  platform::Json j = defaults_;
  // The double braces make an object, {"on":true}. One unknown member stands at the top level and
  // one inside a known section.
  j["futureFeature"] = {{"on", true}};
  j["prices"]["PriceSomething"] = 1;
  std::string error;
  auto s = platform::LoadSettings(Write("s.json", j.dump()), &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->prices.PriceWord, 350);
}

TEST_F(SettingsTest, LocalFileAndEnvironmentSupplySecretsWhichAreMasked) {
  std::string path = Write("default.json", defaults_.dump());
  // Sits beside the loaded file and names only some fields. The rest keep their defaults, which
  // boxHost shows below while serverUrl changes.
  Write("local.json",
        R"({"admin":{"user":"boss","password":"local-pass-1"},"serverUrl":"http://10.0.0.2:9000"})");
  setenv("REBUS_ADMIN_CODE", "code-from-env-77", 1);
  setenv("REBUS_ADMIN_BOX_ID", "editor-box-id-5", 1);
  std::string error;
  auto s = platform::LoadSettings(path, &error);
  // The environment belongs to the whole process, so it is restored before the first ASSERT, which
  // could leave the test early and let these values reach other tests.
  unsetenv("REBUS_ADMIN_CODE");
  unsetenv("REBUS_ADMIN_BOX_ID");
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->admin.user, "boss");
  EXPECT_EQ(s->admin.password, "local-pass-1");
  EXPECT_EQ(s->admin.code, "code-from-env-77");
  EXPECT_EQ(s->serverUrl, "http://10.0.0.2:9000");
  EXPECT_EQ(s->boxHost, "http://127.0.0.1:8080");
  EXPECT_EQ(s->admin.boxId, "editor-box-id-5");
  // MaskSecrets gets only the text, so it relies on the values LoadSettings met before. The user
  // name is not treated as a secret and stays readable.
  EXPECT_EQ(platform::MaskSecrets("login boss local-pass-1 code-from-env-77 editor-box-id-5"),
            "login boss *** *** ***");

  // Replaces the earlier local.json. The main file is still good, so the error has to name the
  // local one.
  Write("local.json", R"({"prices":{"PriceWord":"cheap"}})");
  EXPECT_FALSE(platform::LoadSettings(path, &error));
  EXPECT_NE(error.find("local.json"), std::string::npos) << error;
  EXPECT_NE(error.find("prices.PriceWord"), std::string::npos) << error;
}

TEST(SettingsOverrideTest, ServerOverridePointsEveryAddressAtOneServer) {
  platform::Settings s;
  s.storeLinks.otherGame1 = "https://example.com/a";
  platform::ApplyServerOverride(s, "http://127.0.0.1:34567/");
  EXPECT_EQ(s.serverUrl, "http://127.0.0.1:34567");
  EXPECT_EQ(s.authServerUrl, "http://127.0.0.1:34567");
  EXPECT_EQ(s.boxHost, "http://127.0.0.1:34567");
  EXPECT_EQ(s.timeServiceUrl, "http://127.0.0.1:34567/time");
  EXPECT_EQ(s.storageUrl, "http://127.0.0.1:34567/storage");
  EXPECT_EQ(s.storeLinks.otherGame1, "https://example.com/a");
}

}  // namespace
