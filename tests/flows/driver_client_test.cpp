/*
 * Checks the client's time-outs against a real program that neither reads commands nor answers
 * them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/flows/driver_client.h"

namespace flows {
namespace {

TEST(DriverClient, AProgramThatNeverAnswersFailsTheCommandInsteadOfHanging) {
  DriverClient silent;
  ASSERT_TRUE(silent.Start({"/bin/sleep", "30"}, "/dev/null"));
  silent.replyTimeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const nlohmann::json reply = silent.Send({{"cmd", "scene"}});
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The default is true, so a reply lacking the field would fail too.
  EXPECT_EQ(reply.value("ok", true), false);
  EXPECT_NE(reply.value("error", "").find("no reply"), std::string::npos) << reply.dump();
  EXPECT_LT(waited, 5.0);
  // sleep ignores its closed input, so the 0.2 s run out.
  EXPECT_FALSE(silent.CloseAndWait(0.2).has_value()) << "a program that does not exit is killed";
  EXPECT_FALSE(silent.Running());
}

}  // namespace
}  // namespace flows
