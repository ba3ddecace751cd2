// Salted PBKDF2 password hashes of the identity users.
#include <gtest/gtest.h>

#include "reference_server/password_hash.h"

namespace refserver {
namespace {

// The second argument is the iteration count and is stored in the text, as the "$1000$" shows, so
// a hash can be verified without being told the count.
TEST(PasswordHashTest, VerifiesOnlyTheHashedPassword) {
  std::string hash = HashPassword("correct horse", 1000);
  // `rfind` with position 0 can match only at the start, which makes this a prefix check.
  ASSERT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("correct horse"), std::string::npos);
  EXPECT_TRUE(VerifyPassword("correct horse", hash));
  EXPECT_FALSE(VerifyPassword("correct horsE", hash));
  EXPECT_FALSE(VerifyPassword("", hash));
  // A fresh salt each time.
  EXPECT_NE(HashPassword("correct horse", 1000), hash);
}

TEST(PasswordHashTest, MalformedHashesNeverVerify) {
  std::string good = HashPassword("pw", 1000);
  std::string tampered = good;
  // Swaps the last digit for a different one, so this hash keeps its length and form and can fail
  // only on comparison. The other entries break the scheme, the count, the hex digits or the
  // length.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  for (const std::string& bad :
       {std::string(), std::string("pw"), std::string("sha1$1000$00$00"),
        std::string("pbkdf2-sha256$0$00$00"), std::string("pbkdf2-sha256$x$00$00"),
        std::string("pbkdf2-sha256$1000$zz$00"), good.substr(0, good.size() - 2), tampered})
    EXPECT_FALSE(VerifyPassword("pw", bad)) << bad;
}

}  // namespace
}  // namespace refserver
