/*
 * Checks the text and date rules of the server client as plain function calls, with no engine and
 * no network. Each test walks a table of inputs and expected results, and SCOPED_TRACE names the
 * failing row. The rules cover how a time reply becomes numbers, how a date picks the weekly
 * number, how an offset is written, where a token is cut out and when a reply counts as an error.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "server/server_error.h"
#include "server/time_reply.h"
#include "server/token_text.h"

namespace {

using platform::HttpResponse;
using platform::HttpResult;

TEST(TimeReplyTest, FieldsAreReadByPosition) {
  // In the last row "1x" reads as 1 * 10 + 0 = 10 and "?7" as 0 * 10 + 7 = 7: a wrong character
  // spoils its own digit, not the whole reading.
  struct Case {
    const char* reply;
    rebus::TimeReading expected;
  } cases[] = {
      {"05/03/2021 14:30:12", {5, 3, 14, 30, 12}},
      {"05/04/2021 00:00:00", {5, 4, 0, 0, 0}},
      {"12/27/2022 09:05:00", {12, 27, 9, 5, 0}},
      {"1x/0 /2021 2a:b9:?7 trailing", {10, 0, 20, 9, 7}},  // a non-digit counts 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    auto reading = rebus::ReadTimeReply(c.reply);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->month, c.expected.month);
    EXPECT_EQ(reading->day, c.expected.day);
    EXPECT_EQ(reading->hour, c.expected.hour);
    EXPECT_EQ(reading->minute, c.expected.minute);
    EXPECT_EQ(reading->second, c.expected.second);
  }
  // 18 characters, one short of the full 19: the reply is refused whole, with no partial reading.
  EXPECT_FALSE(rebus::ReadTimeReply("05/03/2021 14:30:1").has_value());
  EXPECT_FALSE(rebus::ReadTimeReply("").has_value());
}

// The number grows by one a week from 85 on 5/3, so 5/31, four weeks on, is 89. No year is passed
// in, so a date gives the same number in any year.
TEST(TimeReplyTest, WeeklyNumbersFollowTheMondaysOfTheTable) {
  struct Case {
    int month, day;
    std::optional<int> number;
  } cases[] = {
      {5, 3, 85},   {5, 31, 89},   {6, 7, 90},   {6, 28, 93},   {7, 5, 94},   {8, 2, 98},
      {8, 30, 102}, {9, 6, 103},   {10, 4, 107}, {10, 25, 110}, {11, 1, 111}, {11, 29, 115},
      {12, 6, 116}, {12, 27, 119}, {5, 4, {}},   {5, 2, {}},    {12, 28, {}}, {1, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
    EXPECT_EQ(rebus::WeeklyRebusNumber(c.month, c.day), c.number);
  }
  // Every Monday of the table in turn: 35 dates, 85 to 119.
  int count = 0;
  // Days that do not exist, such as 2/31, are tried too and must give no number.
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day)
      if (auto n = rebus::WeeklyRebusNumber(month, day)) {
        // count goes up with each hit, so a gap, a repeat or a wrong order in the numbers fails
        // here.
        EXPECT_EQ(*n, 85 + count++);
      }
  EXPECT_EQ(count, 35);
}

TEST(TimeReplyTest, EveryDayOfATableWeekHasItsMondaysNumber) {
  // A day takes the number of the Monday on or before it: 6/6 still belongs to 5/31, hence 89.
  // Days before 5/3 and month 13 have none.
  struct Case {
    int month, day;
    std::optional<int> number;
  } cases[] = {
      {5, 3, 85},    {5, 9, 85},    {5, 10, 86}, {5, 20, 87}, {5, 31, 89}, {6, 6, 89},
      {12, 27, 119}, {12, 31, 119}, {5, 2, {}},  {1, 3, {}},  {4, 30, {}}, {13, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
    EXPECT_EQ(rebus::WeeklyRebusNumberOfWeek(c.month, c.day), c.number);
  }
}

TEST(TimeZoneTextTest, SignAndWholeHours) {
  // Minutes beyond the whole hour are dropped, so 330 gives "UTC+5". The second text has two
  // digits and no sign: 180 and -180 both give "03".
  struct Case {
    int offsetMinutes;
    const char* timeZone;
    const char* zoneOffsetInHours;
  } cases[] = {
      {-5 * 60, "UTC-5", "05"}, {0, "UTC+0", "00"},       {5 * 60 + 30, "UTC+5", "05"},
      {3 * 60, "UTC+3", "03"},  {-3 * 60, "UTC-3", "03"}, {14 * 60, "UTC+14", "14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offsetMinutes);
    EXPECT_EQ(rebus::TimeZoneText(c.offsetMinutes), c.timeZone);
    EXPECT_EQ(rebus::ZoneOffsetInHours(c.offsetMinutes), c.zoneOffsetInHours);
  }
}

TEST(TokenTextTest, TokenRunsFromTheMarkerToTheLastQuote) {
  // The cut ends at the last quote of the whole reply. In the fifth row that is the quote that
  // opens the value, so nothing is left and the token is empty.
  struct Case {
    const char* reply;
    const char* token;
  } cases[] = {
      {R"({"accessToken":"abc"})", "abc"},
      {R"({"expires_in":300,"accessToken":"eyJ.a-b_c"})", "eyJ.a-b_c"},
      {R"({"accessToken":"abc","scope":"x"})", R"(abc","scope":"x)"},  // the token must be the last value
      {R"({"username":"u","deviceId":"d"})", ""},
      {R"({"accessToken":")", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(rebus::ExtractToken(c.reply), c.token);
  }
}

HttpResponse Reply(HttpResult result, long status, std::string body, std::string error) {
  HttpResponse response;
  response.result = result;
  response.status = status;
  response.body = std::move(body);
  response.error = std::move(error);
  return response;
}

TEST(ServerErrorTest, OnlyARecordWithAMessageIsAnError) {
  // The text decides, not the status: a record with status 200 is an error, while an HTML page
  // with 404 is not and only gets logged. The error text is tried as a record as well, and one
  // with just a title yields an empty message.
  struct Case {
    const char* name;
    HttpResponse response;
    std::optional<std::string> message;  // none: no record
    std::vector<std::string> log;
  } cases[] = {
      {"empty object, 200", Reply(HttpResult::Success, 200, "{}", ""), {}, {}},
      {"record, 500",
       Reply(HttpResult::ProtocolError, 500, R"({"title":"x","message":"y"})",
             "HTTP/1.1 500 Internal Server Error"),
       "y",
       {}},
      {"record, 200", Reply(HttpResult::Success, 200, R"({"message":"exists"})", ""), "exists", {}},
      {"html, 404",
       Reply(HttpResult::ProtocolError, 404, "<html>no</html>", "HTTP/1.1 404 Not Found"),
       {},
       {"Can't parse as error request.downloadHandler.text <html>no</html>",
        "Can't parse as error request.error HTTP/1.1 404 Not Found"}},
      {"empty body, no error", Reply(HttpResult::Success, 200, "", ""), {}, {}},
      {"refused",
       Reply(HttpResult::NetworkError, 0, "", "Failed to connect"),
       {},
       {"Can't parse as error request.error Failed to connect"}},
      {"error text that is a record", Reply(HttpResult::NetworkError, 0, "", R"({"title":"t"})"), "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the captured log so that the comparison at the end sees the lines of this call
    // alone.
    platform::TakeCapturedLog();
    auto error = rebus::DetectServerError(c.response);
    EXPECT_EQ(error.has_value(), c.message.has_value());
    if (error && c.message) {
      EXPECT_EQ(error->message, *c.message);
    }
    EXPECT_EQ(platform::TakeCapturedLog(), c.log);
  }
}

}  // namespace
