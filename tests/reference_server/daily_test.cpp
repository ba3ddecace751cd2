// The per-player daily endpoints on a server whose clock starts at 2021-05-03 14:30:12 UTC.
#include <gtest/gtest.h>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

class DailyTest : public SharedServerTest<DailyTest> {
 protected:
  // Expects status 200 and gives the parsed body, or null when no reply came. It uses EXPECT
  // because the ASSERT macros work only in functions that return void. Any extra headers go out
  // beside the bearer token.
  nlohmann::json GetJson(const std::string& path, const std::string& token, httplib::Headers extra = {}) {
    auto res = client->Get(path, Bearer(token, std::move(extra)));
    EXPECT_TRUE(res) << path;
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path << " " << res->body;
    return Json(res->body);
  }
  // Posts the word as {"rebusWord": word}. Whether the guess was right shows in the reply's
  // "done"; a wrong word is still answered with status 200.
  nlohmann::json Guess(const std::string& path, const std::string& token, const std::string& word) {
    auto res =
        client->Post(path, Bearer(token), nlohmann::json{{"rebusWord", word}}.dump(), "application/json");
    EXPECT_TRUE(res) << path;
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path << " " << res->body;
    return Json(res->body);
  }
  // The endpoint reads month and year from request headers, not from a query string, so they
  // travel as extra headers.
  nlohmann::json Calendar(const std::string& token, int month, int year) {
    return GetJson("/calendar", token, {{"month", std::to_string(month)}, {"year", std::to_string(year)}});
  }
};

TEST_F(DailyTest, EveryPlayerEndpointRefusesMissingOrBadTokens) {
  struct Call {
    const char* method;
    const char* path;
  };
  const Call calls[] = {{"GET", "/calendar/today"},
                        {"GET", "/rebuses/daily/availability"},
                        {"GET", "/rebuses/daily"},
                        {"POST", "/rebuses/daily/guess"},
                        {"GET", "/calendar"},
                        {"GET", "/calendar/2021-05-01"},
                        {"POST", "/calendar/2021-05-01"},
                        {"GET", "/counter/plus-plus"}};
  // No header at all, a scheme with an empty token, a token nobody was given, and another scheme.
  const std::vector<httplib::Headers> badHeaders = {{},
                                                    {{"Authorization", "Bearer "}},
                                                    {{"Authorization", "Bearer not-a-token"}},
                                                    {{"Authorization", "Basic abc"}}};
  for (const auto& call : calls) {
    for (const auto& headers : badHeaders) {
      // The POST calls carry a well-formed guess, so the 401 can come only from the token and not
      // from the body.
      auto res = std::string(call.method) == "GET"
                     ? client->Get(call.path, headers)
                     : client->Post(call.path, headers, R"({"rebusWord":"кот"})", "application/json");
      ASSERT_TRUE(res) << call.path;
      EXPECT_EQ(res->status, 401) << call.method << " " << call.path;
      EXPECT_TRUE(IsErrorRecord(res->body)) << res->body;
    }
  }
}

TEST_F(DailyTest, TodayFollowsTheTimeZoneOfTheLastLogin) {
  struct Case {
    const char* zone;
    const char* today;
  };
  // 14:30 UTC is already 4 May from UTC+10 on and still 3 May at UTC-12.
  const Case cases[] = {{"UTC+0", "2021-05-03"},
                        {"UTC+3", "2021-05-03"},
                        {"UTC+10", "2021-05-04"},
                        {"UTC+14", "2021-05-04"},
                        {"UTC-12", "2021-05-03"}};
  for (const auto& c : cases) {
    // The same device logs in every time, so each case also shows that the newer zone replaces the
    // one stored by the login before.
    std::string token = LoginDevice(*client, "device-zone", c.zone);
    EXPECT_EQ(GetJson("/calendar/today", token).value("today", ""), c.today) << c.zone;
  }
  // A zone text the server cannot read keeps the one stored before.
  LoginDevice(*client, "device-zone", "UTC+10");
  std::string token = LoginDevice(*client, "device-zone", "Moscow");
  // UTC+10 makes the outcome visible: had the unreadable text reset the zone to UTC, today would
  // be 3 May.
  EXPECT_EQ(GetJson("/calendar/today", token).value("today", ""), "2021-05-04");
}

TEST_F(DailyTest, SolvingTodaysRebusMarksItDoneAndEndsAvailability) {
  // No other test here uses this device name, so the player starts without progress on today's
  // rebus.
  std::string token = LoginDevice(*client, "device-today", "UTC+3");
  // The defaults passed to value() are the opposite of the expected result throughout, so a
  // missing field fails the check instead of passing it.
  EXPECT_TRUE(GetJson("/rebuses/daily/availability", token).value("dailyRebusAvailable", false));

  auto rebus = GetJson("/rebuses/daily", token);
  // 3 May is four days after the first daily date, and the set holds four rebuses, so the count is
  // back at the first word.
  EXPECT_EQ(rebus.value("rebusWord", ""), "кот");
  EXPECT_EQ(rebus.value("coinsReward", 0), 50);
  EXPECT_FALSE(rebus.value("done", true));
  std::string url = rebus.value("pictureUrl", "");
  EXPECT_EQ(url, server->process.BaseUrl() + "/pictures/d001.png");
  // The client wants a path, so the server's base address is cut off the picture's address.
  auto picture = client->Get(url.substr(server->process.BaseUrl().size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(picture->body, ReadFile(server->dir.Path() / "content" / "daily" / "pictures" / "d001.png"));

  // A wrong guess must leave the rebus open: it stays available and the calendar shows it as
  // tried.
  EXPECT_FALSE(Guess("/rebuses/daily/guess", token, "кит").value("done", true));
  EXPECT_TRUE(GetJson("/rebuses/daily/availability", token).value("dailyRebusAvailable", false));
  // The month's list ends with today, so the last entry is today's.
  EXPECT_EQ(Calendar(token, 5, 2021)["rebuses"].back(),
            nlohmann::json::parse(R"({"rebusDate":"2021-05-03","solution":"TRIED"})"));

  // The answer is served as "кот", so accepting "КОТ" shows that letter case does not count, even
  // for Cyrillic.
  EXPECT_TRUE(Guess("/rebuses/daily/guess", token, "КОТ").value("done", false));
  EXPECT_FALSE(GetJson("/rebuses/daily/availability", token).value("dailyRebusAvailable", true));
  EXPECT_TRUE(GetJson("/rebuses/daily", token).value("done", false));
  // A later wrong guess does not undo the solve.
  Guess("/rebuses/daily/guess", token, "нет");
  EXPECT_EQ(Calendar(token, 5, 2021)["rebuses"].back(),
            nlohmann::json::parse(R"({"rebusDate":"2021-05-03","solution":"DONE"})"));
}

TEST_F(DailyTest, EachDateHasItsOwnRebusFromTheSet) {
  std::string token = LoginDevice(*client, "device-dates", "UTC+3");
  struct Case {
    const char* date;
    const char* answer;
  };
  // The set's valid entries in order: кот, сок, лес, дом (seeded upper case, served lower case).
  const Case cases[] = {{"2021-04-29", "кот"},
                        {"2021-04-30", "сок"},
                        {"2021-05-01", "лес"},
                        {"2021-05-02", "дом"},
                        {"2021-05-03", "кот"}};
  for (const auto& c : cases) {
    auto rebus = GetJson(std::string("/calendar/") + c.date, token);
    EXPECT_EQ(rebus.value("rebusWord", ""), c.answer) << c.date;
    // Fetching a day's rebus reveals its answer but must not count as solving it.
    EXPECT_FALSE(rebus.value("done", true));
  }
  // Asking again gives the same rebus.
  EXPECT_EQ(GetJson("/calendar/2021-05-01", token).value("rebusWord", ""), "лес");
}

TEST_F(DailyTest, PastDaysAreSolvedByDateAndShownOnTheirMonth) {
  std::string token = LoginDevice(*client, "device-past", "UTC+3");
  // The next three calls put three past days into different situations: solved, merely opened, and
  // guessed wrongly without being opened first. The last two both end up as TRIED.
  EXPECT_TRUE(Guess("/calendar/2021-04-30", token, "сок").value("done", false));
  GetJson("/calendar/2021-05-01", token);
  EXPECT_FALSE(Guess("/calendar/2021-05-02", token, "кот").value("done", true));

  // Every day from the first daily date to today has a state; today waits unopened.
  EXPECT_EQ(Calendar(token, 4, 2021)["rebuses"],
            nlohmann::json::parse(R"([{"rebusDate":"2021-04-29","solution":"MISSED"},)"
                                  R"({"rebusDate":"2021-04-30","solution":"DONE"}])"));
  // Today has not been opened yet and is therefore "Idle", not MISSED; the comparison is exact, so
  // the mixed-case spelling matters.
  EXPECT_EQ(Calendar(token, 5, 2021)["rebuses"],
            nlohmann::json::parse(R"([{"rebusDate":"2021-05-01","solution":"TRIED"},)"
                                  R"({"rebusDate":"2021-05-02","solution":"TRIED"},)"
                                  R"({"rebusDate":"2021-05-03","solution":"Idle"}])"));
  EXPECT_TRUE(GetJson("/calendar/2021-04-30", token).value("done", false));
  // A month wholly after today or before the first daily date gives an empty list with status 200,
  // not an error.
  EXPECT_EQ(Calendar(token, 6, 2021)["rebuses"], nlohmann::json::array());
  EXPECT_EQ(Calendar(token, 3, 2021)["rebuses"], nlohmann::json::array());
  // Opening today's rebus makes today tried.
  GetJson("/rebuses/daily", token);
  // The list starts on 1 May, so index 2 is the 3rd.
  EXPECT_EQ(Calendar(token, 5, 2021)["rebuses"][2],
            nlohmann::json::parse(R"({"rebusDate":"2021-05-03","solution":"TRIED"})"));

  // Another player sees none of it.
  std::string other = LoginDevice(*client, "device-past-other", "UTC+3");
  EXPECT_EQ(Calendar(other, 4, 2021)["rebuses"],
            nlohmann::json::parse(R"([{"rebusDate":"2021-04-29","solution":"MISSED"},)"
                                  R"({"rebusDate":"2021-04-30","solution":"MISSED"}])"));
  // The solve must stay with the player who made it, so the same date is still unsolved for this
  // one.
  EXPECT_FALSE(GetJson("/calendar/2021-04-30", other).value("done", true));
}

TEST_F(DailyTest, DatesOutsideTheArchiveOrBadlyWrittenAreRefused) {
  std::string token = LoginDevice(*client, "device-bad-dates", "UTC+3");
  struct Case {
    const char* date;
    int status;
  };
  // Dates before 29 April 2021 give 404, dates after the player's today give 403, and texts that
  // are no real date in year-month-day form give 400. At UTC+3 it is 17:30 on 3 May, so the 4th is
  // still closed.
  const Case cases[] = {{"2021-04-28", 404}, {"2020-12-31", 404}, {"2021-05-04", 403}, {"2030-01-01", 403},
                        {"2021-02-30", 400}, {"03-05-2021", 400}, {"2021-5-3", 400},   {"today2", 400}};
  for (const auto& c : cases) {
    std::string path = std::string("/calendar/") + c.date;
    auto get = client->Get(path, Bearer(token));
    // The body is a valid guess, so the status must come from the date; GET and POST have to agree
    // on it.
    auto post = client->Post(path, Bearer(token), R"({"rebusWord":"кот"})", "application/json");
    ASSERT_TRUE(get && post) << c.date;
    EXPECT_EQ(get->status, c.status) << c.date;
    EXPECT_EQ(post->status, c.status) << c.date;
    EXPECT_TRUE(IsErrorRecord(get->body) && IsErrorRecord(post->body)) << get->body << post->body;
  }
  // From UTC+10 the 4th of May has begun and opens.
  std::string east = LoginDevice(*client, "device-bad-dates-east", "UTC+10");
  // 4 May is day 5 from the first daily date, and 5 mod 4 = 1 picks the second word.
  EXPECT_EQ(GetJson("/calendar/2021-05-04", east).value("rebusWord", ""), "сок");
}

TEST_F(DailyTest, CalendarNeedsMonthAndYearHeaders) {
  std::string token = LoginDevice(*client, "device-calendar-headers");
  // Both headers must be present and whole numbers, with the month from 1 to 12; "5.0" is refused
  // rather than read as 5.
  const std::vector<httplib::Headers> cases = {{},
                                               {{"month", "5"}},
                                               {{"year", "2021"}},
                                               {{"month", "13"}, {"year", "2021"}},
                                               {{"month", "0"}, {"year", "2021"}},
                                               {{"month", "5"}, {"year", "abc"}},
                                               {{"month", "5.0"}, {"year", "2021"}}};
  for (const auto& headers : cases) {
    auto res = client->Get("/calendar", Bearer(token, headers));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_TRUE(IsErrorRecord(res->body));
  }
}

TEST_F(DailyTest, GuessesNeedARebusWord) {
  std::string token = LoginDevice(*client, "device-guess-body");
  // Broken JSON, an object without the word, a word that is a number, and a body that is not an
  // object.
  for (const char* body : {"{bad", "{}", R"({"rebusWord":3})", "[]"}) {
    auto res = client->Post("/rebuses/daily/guess", Bearer(token), body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << body;
    EXPECT_TRUE(IsErrorRecord(res->body));
  }
  // Refused guesses must leave today's rebus available.
  EXPECT_TRUE(GetJson("/rebuses/daily/availability", token).value("dailyRebusAvailable", false));
}

TEST_F(DailyTest, ClickCounterCountsPerPlayer) {
  std::string first = LoginDevice(*client, "device-clicks-1");
  std::string second = LoginDevice(*client, "device-clicks-2");
  // Each GET adds one and replies with the new value, so a player's first reply is 1, and
  // repeating the request is not free of effect.
  EXPECT_EQ(GetJson("/counter/plus-plus", first).value("counter", 0), 1);
  EXPECT_EQ(GetJson("/counter/plus-plus", first).value("counter", 0), 2);
  // The second player starts at 1 although the first has already reached 2.
  EXPECT_EQ(GetJson("/counter/plus-plus", second).value("counter", 0), 1);
}

}  // namespace
}  // namespace refserver_test

namespace refserver_test {
namespace {

TEST(PinnedDateTest, AnyDateCanBePinnedAndTheCalendarShowsEveryDaysState) {
  RunningServer server;
  // Late on the 28th of February 2026 in UTC is already the 1st of March in UTC+3.
  ASSERT_TRUE(server.Start({"--now", "2026-02-28T23:30:00"}));
  auto client = server.Client();
  auto time = client->Get("/time");
  ASSERT_TRUE(time);
  // Sixteen characters reach as far as the minutes. The seconds are left out because the clock
  // runs on from the pinned start.
  EXPECT_EQ(time->body.substr(0, 16), "02/28/2026 23:30");
  std::string token = LoginDevice(*client, "device-2026", "UTC+3");
  auto today = client->Get("/calendar/today", Bearer(token));
  ASSERT_TRUE(today);
  // 23:30 plus 3 hours is 02:30 on 1 March.
  EXPECT_EQ(Json(today->body).value("today", ""), "2026-03-01");
  auto daily = client->Get("/rebuses/daily", Bearer(token));
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->status, 200);
  std::string answer = Json(daily->body).value("rebusWord", "");
  // The word itself is not fixed here, only that a date years after the first one still gets a
  // rebus.
  ASSERT_FALSE(answer.empty());

  // The 10th is only opened, which is enough to make it TRIED.
  client->Get("/calendar/2026-02-10", Bearer(token));
  // The 11th first gets a wrong word, and only then the answer read from its own record, so a day
  // already tried must still become DONE.
  auto solved = client->Post("/calendar/2026-02-11", Bearer(token), nlohmann::json{{"rebusWord", "x"}}.dump(),
                             "application/json");
  ASSERT_TRUE(solved);
  auto rebusOf11 = client->Get("/calendar/2026-02-11", Bearer(token));
  ASSERT_TRUE(rebusOf11);
  client->Post("/calendar/2026-02-11", Bearer(token),
               nlohmann::json{{"rebusWord", Json(rebusOf11->body).value("rebusWord", "")}}.dump(),
               "application/json");

  // Gives null when no reply came; its size is 0, so the size check below fails instead of
  // indexing into nothing.
  auto calendar = [&](int month) {
    auto res = client->Get("/calendar", Bearer(token, {{"month", std::to_string(month)}, {"year", "2026"}}));
    return res ? Json(res->body)["rebuses"] : nlohmann::json();
  };
  auto february = calendar(2);
  ASSERT_EQ(february.size(), 28u);
  for (int day = 1; day <= 28; ++day) {
    std::string expected = day == 10 ? "TRIED" : day == 11 ? "DONE" : "MISSED";
    // The list counts from 0, so day 10 is february[9] and must read "2026-02-10"; days below 10
    // need a zero in front.
    EXPECT_EQ(february[day - 1].value("rebusDate", ""),
              "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    EXPECT_EQ(february[day - 1].value("solution", ""), expected) << day;
  }
  // Today's rebus has been opened above, so today is tried; the days after it carry no state.
  EXPECT_EQ(calendar(3), nlohmann::json::parse(R"([{"rebusDate":"2026-03-01","solution":"TRIED"}])"));
  EXPECT_EQ(calendar(4), nlohmann::json::array());
}

}  // namespace
}  // namespace refserver_test
