/*
 * Checks that the wallet functions keep the "money" preference within 0 to INT_MAX and store each
 * change before returning. Every test seeds the balance, calls wallet functions on the fixture's
 * preferences and reads the key back.
 */
#include "core/wallet.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/player_prefs.h"

namespace rebus {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::PlayerPrefs> prefs_ = engine::PlayerPrefs::Open("");
};

TEST_F(WalletTest, GrantAndSpendWriteMoneyAtOnce) {
  prefs_->SetInt("money", 100);
  EXPECT_EQ(wallet::Grant(*prefs_, 10), 110);
  EXPECT_EQ(prefs_->GetInt("money"), 110);
  EXPECT_TRUE(wallet::TrySpend(*prefs_, 110));
  EXPECT_EQ(prefs_->GetInt("money"), 0);
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceChangesNothing) {
  prefs_->SetInt("money", 49);
  EXPECT_FALSE(wallet::TrySpend(*prefs_, 50));
  EXPECT_EQ(prefs_->GetInt("money"), 49);
}

TEST_F(WalletTest, AmountsSaturateInsteadOfWrapping) {
  struct Case {
    int start;
    int grant;
    int expected;
  };
  // INT_MAX - 5 plus 10 would pass the limit by 5, so it stops at INT_MAX. A negative grant adds
  // nothing (5 stays 5), and a negative balance counts as 0, so -20 plus 10 gives 10.
  for (const Case& c :
       {Case{INT_MAX, 10, INT_MAX}, Case{INT_MAX - 5, 10, INT_MAX}, Case{5, -10, 5}, Case{-20, 10, 10}}) {
    prefs_->SetInt("money", c.start);
    EXPECT_EQ(wallet::Grant(*prefs_, c.grant), c.expected) << c.start << " + " << c.grant;
  }
  wallet::Set(*prefs_, -3);
  EXPECT_EQ(prefs_->GetInt("money"), 0);
  EXPECT_TRUE(wallet::TrySpend(*prefs_, -7)) << "a negative price costs nothing";
  EXPECT_EQ(prefs_->GetInt("money"), 0);
}

}  // namespace
}  // namespace rebus
