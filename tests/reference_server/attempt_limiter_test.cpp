// Failed attempts counted per address and in all, each within its own sliding window.
#include <gtest/gtest.h>

#include "reference_server/attempt_limiter.h"

namespace refserver {
namespace {

TEST(AttemptLimiterTest, AnAddressWaitsUntilItsOldestCountedFailureExpires) {
  // Three failures within 100 make an address wait; the total limit given as 0 holds nobody back
  // in this test.
  AttemptLimiter limiter(3, 100, 0, 0);
  for (int64_t t : {10, 20, 30}) {
    EXPECT_FALSE(limiter.WaitFor("a", t).has_value()) << t;
    limiter.Failed("a", t);
  }
  // The failure at 10 expires at 10 + 100 = 110, which leaves 110 - 40 = 70 to wait.
  EXPECT_EQ(limiter.WaitFor("a", 40), 70);
  EXPECT_FALSE(limiter.WaitFor("b", 40).has_value()) << "other addresses are not held back";
  EXPECT_EQ(limiter.WaitFor("a", 109), 1);
  EXPECT_FALSE(limiter.WaitFor("a", 110).has_value());
  limiter.Failed("a", 110);
  // 20 + 100 - 111 = 9.
  EXPECT_EQ(limiter.WaitFor("a", 111), 9) << "the failure at 20 is now the oldest that counts";
}

TEST(AttemptLimiterTest, FailuresFromEveryAddressTogetherHaveALimitOfTheirOwn) {
  AttemptLimiter limiter(3, 100, 5, 1000);
  for (int i = 0; i < 5; ++i) limiter.Failed("address-" + std::to_string(i), 50 + i);
  // The failures at 50 to 54 fill the total limit of five, so even an address with none of its own
  // waits for the first to expire: 50 + 1000 - 60 = 990.
  EXPECT_EQ(limiter.WaitFor("fresh", 60), 990);
  EXPECT_FALSE(limiter.WaitFor("fresh", 1050).has_value());
}

TEST(AttemptLimiterTest, IPv6AddressesCountByTheirNetwork) {
  // The two share their first four groups, 64 bits, and differ only after them.
  EXPECT_EQ(AddressKey("2001:db8:1:2:aaaa:bbbb:cccc:dddd"), AddressKey("2001:db8:1:2::1"));
  EXPECT_NE(AddressKey("2001:db8:1:2::1"), AddressKey("2001:db8:1:3::1"));
  EXPECT_EQ(AddressKey("127.0.0.1"), "127.0.0.1");
}

}  // namespace
}  // namespace refserver
