// Inspection of request heads by the connection layer, and the JSON nesting bound.
#include <gtest/gtest.h>

#include "reference_server/json_depth.h"
#include "reference_server/request_head.h"

namespace refserver {
namespace {

// The text carries 11 of the 12 body bytes it announces. The head is complete all the same,
// because it ends at the blank line and the body is not waited for.
TEST(RequestHeadTest, CompleteHeadsGiveWhatTheLayerActsOn) {
  std::string text =
      "POST /users/login?x=1 HTTP/1.1\r\nHost: h\r\ncontent-length: 12\r\nExpect: "
      "100-continue\r\n\r\n{\"deviceId\"";
  RequestHead head = InspectHead(text, 64 * 1024);
  ASSERT_EQ(head.state, HeadState::Complete) << head.problem;
  EXPECT_EQ(head.method, "POST");
  EXPECT_EQ(head.target, "/users/login?x=1");
  EXPECT_EQ(head.contentLength, 12u);
  // `headBytes` counts the four bytes of the closing CR LF CR LF, so it is also the offset where
  // the body starts.
  EXPECT_EQ(head.headBytes, text.find("\r\n\r\n") + 4);
  EXPECT_TRUE(head.expectContinue);
  // The span covers the whole header line with its line end, so cutting it out leaves a
  // well-formed head.
  EXPECT_EQ(text.substr(head.expectLineStart, head.expectLineBytes), "Expect: 100-continue\r\n");
  EXPECT_FALSE(head.chunked);
}

// A head without its blank line is incomplete only while it is within the limit and has no bad
// byte. The 70 KB header is over the 64 KB limit whether or not the blank line has come.
TEST(RequestHeadTest, HeadsAreJudgedByTheirBytes) {
  struct Case {
    std::string text;
    HeadState state;
  };
  const std::string big(70 * 1024, 'a');
  // The row with a NUL gives its length, 50, because a plain literal would end at that byte. The
  // `\x01` row is split in two because the escape would otherwise take the "b" as another hex
  // digit.
  const Case cases[] = {
      {"GET / HTTP/1.1\r\nHost: h\r\n", HeadState::Incomplete},
      {"GET / HTTP/1.1\r\nHost: h\r\n\r", HeadState::Incomplete},
      {"GET / HTTP/1.1\r\nX-Long: " + big, HeadState::TooLarge},
      {"GET / HTTP/1.1\r\nX-Long: " + big + "\r\n\r\n", HeadState::TooLarge},
      {"GET / HTTP/1.1\r\nAuthorization: Bearer abc", HeadState::Incomplete},
      {std::string("GET / HTTP/1.1\r\nAuthorization: Bearer abc\0junk\r\n\r\n", 50), HeadState::Malformed},
      {"GET / HTTP/1.1\r\nX: a\x01"
       "b\r\n\r\n",
       HeadState::Malformed},
      {"GET / HTTP/1.1\r\nX: a\x7f\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\nHost: h\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\r\n folded\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\r\n: nameless\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\r\nBad Name: x\r\n\r\n", HeadState::Malformed},
      {"GET /\r\n\r\n", HeadState::Malformed},
      {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", HeadState::Malformed},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", HeadState::Malformed},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", HeadState::Malformed},
      {"GET / HTTP/1.1\r\nX: tab\tinside \xd0\x96\r\n\r\n", HeadState::Complete},
  };
  // The message shows 80 characters at most, since two of the heads are over 70 KB.
  for (const auto& c : cases)
    EXPECT_EQ(InspectHead(c.text, 64 * 1024).state, c.state) << c.text.substr(0, 80);
}

TEST(JsonDepthTest, NestingIsCountedOutsideStringsOnly) {
  // The brackets open four deep: object, array, object, array. A bound of 4 holds and 3 does not.
  EXPECT_TRUE(JsonNestingWithin(R"({"a":[1,{"b":[]}]})", 4));
  EXPECT_FALSE(JsonNestingWithin(R"({"a":[1,{"b":[]}]})", 3));
  // The escaped quote does not end the string, so the brackets after it are text too and the depth
  // stays 1.
  EXPECT_TRUE(JsonNestingWithin(R"({"a":"[[[[[[\"[[[["})", 1));
  EXPECT_FALSE(JsonNestingWithin(std::string(50000, '[') + std::string(50000, ']')));
  // With no bound given, 64 levels still pass.
  EXPECT_TRUE(JsonNestingWithin(std::string(64, '[') + std::string(64, ']')));
  // Closing brackets with no opener are let through, so true speaks of depth alone and not of
  // valid JSON.
  EXPECT_TRUE(JsonNestingWithin("]]]]{}"));
}

}  // namespace
}  // namespace refserver
