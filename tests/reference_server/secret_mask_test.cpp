// Masking of secrets in request-log lines.
#include <gtest/gtest.h>

#include "reference_server/secret_mask.h"

namespace refserver {
namespace {

// Header names match in any letter case. A value with a scheme keeps that word, so "Bearer abc123"
// becomes "Bearer ***"; a value without one is masked whole.
TEST(SecretMaskTest, HeadersKeepTheSchemeButNotTheSecret) {
  EXPECT_EQ(MaskHeaderValue("Authorization", "Bearer abc123"), "Bearer ***");
  EXPECT_EQ(MaskHeaderValue("authorization", "abc123"), "***");
  EXPECT_EQ(MaskHeaderValue("X-Refresh-Token", "abc"), "***");
  EXPECT_EQ(MaskHeaderValue("timeZone", "UTC+3"), "UTC+3");
  EXPECT_EQ(MaskHeaderValue("coins", "120"), "120");
}

// A body that can be taken apart loses only the values under secret names. One that cannot is
// replaced by a note of its kind and size, such as 29 bytes for the broken JSON that mentions a
// password.
TEST(SecretMaskTest, BodiesLoseTheirSecretsWhateverTheirForm) {
  struct Case {
    const char* body;
    const char* type;
    const char* expected;
  };
  // In the form row `grant_type=password` stays as it is, because names are judged and not values.
  const Case cases[] = {
      {R"({"deviceId":"d1","password":"p"})", "application/json", R"({"deviceId":"d1","password":"***"})"},
      {R"({"a":{"accessToken":"t"},"list":[{"refresh_token":"r"}]})", "application/json",
       R"({"a":{"accessToken":"***"},"list":[{"refresh_token":"***"}]})"},
      {"grant_type=password&username=admin&password=p%20w&client_secret=s",
       "application/x-www-form-urlencoded",
       "grant_type=password&username=admin&password=***&client_secret=***"},
      // JSON sent under a form type is still read as JSON.
      {R"({"password":"p"})", "application/x-www-form-urlencoded", R"({"password":"***"})"},
      {"username=admin&password=p", "text/plain", "username=admin&password=***"},
      {"{broken json with password: p", "application/json", "<body of 29 bytes naming a secret>"},
      {"plain words", "text/plain", "plain words"},
      {"\xff\xfe\x01", "application/octet-stream", "<binary body of 3 bytes>"},
      {"--b\r\npassword\r\n", "multipart/form-data; boundary=b", "<multipart body of 15 bytes>"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskBody(c.body, c.type), c.expected) << c.body;
}

TEST(SecretMaskTest, QueriesMaskSecretParameters) {
  EXPECT_EQ(MaskQuery("tz=UTC%2B3"), "tz=UTC%2B3");
  EXPECT_EQ(MaskQuery("access_token=abc&x=1"), "access_token=***&x=1");
  // `%3D` is an encoded "=", not a separator, so the whole text is one name that contains "token".
  // With no value to split off, all of it is masked.
  EXPECT_EQ(MaskQuery("weird%20token%3Dabc"), "***");
}

// Names are decoded before they are judged and are written decoded: `pass%77ord=s1` comes out as
// `password=***`. Comparing the raw text would miss them.
TEST(SecretMaskTest, NamesAreJudgedAfterPercentDecoding) {
  EXPECT_EQ(MaskQuery("pass%77ord=s1&%74oken=s2&x=1"), "password=***&token=***&x=1");
  EXPECT_EQ(MaskBody("%70assword=s3&username=admin", "application/x-www-form-urlencoded"),
            "password=***&username=admin");
  EXPECT_EQ(MaskBody(R"({"password":"s4","a":1})", "application/json"), R"({"password":"***","a":1})");
}

// A body past 64 levels is not searched member by member; a note with its size, here 50000 + 50000
// bytes, stands in its place.
TEST(SecretMaskTest, DeeplyNestedBodiesAreNotWalked) {
  std::string deep = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_EQ(MaskBody(deep, "application/json"), "<body of 100000 bytes nested deeper than 64 levels>");
  // Within the bound the walk reaches the innermost member.
  std::string nested;
  // Sixty wrappers and the object with the secret make 61 levels, just inside the bound of 64.
  for (int i = 0; i < 60; ++i) nested += R"({"a":)";
  nested += R"({"secretKey":"s5"})" + std::string(60, '}');
  EXPECT_EQ(MaskBody(nested, "application/json").find("s5"), std::string::npos);
}

}  // namespace
}  // namespace refserver
