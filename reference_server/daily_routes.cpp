/*
 * Answers the per-player daily endpoints: the player's date, the rebus of a day, guesses, the
 * month calendar and a click counter. Handlers are wrapped by ForPlayer, so they start with a
 * resolved account. Dates are judged in the player's own zone, while rebuses and day states live
 * in the game store. Opening a rebus or guessing wrong records the day as tried and a right guess
 * records it as done; the reply then reads the state back from the store.
 */
#include "reference_server/daily_routes.h"
#include "platform/text.h"

#include <httplib.h>

#include <charconv>

#include "platform/text.h"
#include "reference_server/civil_date.h"
#include "reference_server/error_reply.h"
#include "reference_server/form_body.h"
#include "reference_server/route_helpers.h"

namespace refserver {

namespace {

// The date follows the account's zone, so two players can be on different dates at the same
// moment.
CivilDate PlayerToday(ServerContext& ctx, const Account& account) {
  return DateAt(ctx.clock.Now(), account.zoneHours);
}

nlohmann::ordered_json RebusRecord(const ServerContext& ctx, const DailyRebus& rebus, bool done) {
  nlohmann::ordered_json record;
  record["pictureUrl"] = PictureUrl(ctx, rebus.picture);
  record["rebusWord"] = rebus.answer;
  // A rebus without a positive reward of its own takes the configured one: coins 25 pays 25, coins
  // 0 pays ctx.config.coinsReward.
  record["coinsReward"] = rebus.coins > 0 ? rebus.coins : ctx.config.coinsReward;
  record["done"] = done;
  return record;
}

// The date of a "/calendar/" path, open to the player; otherwise an error record and none.
std::optional<CivilDate> OpenDate(ServerContext& ctx, const Account& account, const std::string& text,
                                  httplib::Response& res) {
  // The checks go from form to range: unreadable text gives 400, a date before the first rebus
  // 404, a future one 403. When none is returned the reply is already set, so the caller must not
  // write another.
  auto date = ParseDate(text);
  if (!date) {
    SendError(res, 400, StatusTitle(400), "The date must be written yyyy-MM-dd");
    return std::nullopt;
  }
  if (*date < kFirstDailyDate) {
    SendError(res, 404, StatusTitle(404), "There is no daily rebus before 2021-04-29");
    return std::nullopt;
  }
  // The player's current day passes; only later days are refused.
  if (*date > PlayerToday(ctx, account)) {
    SendError(res, 403, StatusTitle(403), "The rebus of " + text + " is not open yet");
    return std::nullopt;
  }
  return date;
}

void SendRebusOf(ServerContext& ctx, const Account& account, CivilDate date, httplib::Response& res) {
  auto rebus = ctx.store.RebusForDate(date);
  if (!rebus) {
    SendError(res, 404, StatusTitle(404), "There is no daily rebus for " + FormatDate(date));
    return;
  }
  // MarkTried leaves an existing row alone, so opening a solved day again does not take its DONE
  // away.
  ctx.store.MarkTried(account.id, date);
  bool done = ctx.store.DayState(account.id, date) == Solution::DONE;
  SendRecord(res, RebusRecord(ctx, *rebus, done));
}

void JudgeGuess(ServerContext& ctx, const Account& account, CivilDate date, const httplib::Request& req,
                httplib::Response& res) {
  auto body = ReadJsonObject(req, res);
  if (!body) return;
  auto word = body->find("rebusWord");
  if (word == body->end() || !word->is_string()) {
    SendError(res, 400, StatusTitle(400), "\"rebusWord\" must be a text");
    return;
  }
  auto rebus = ctx.store.RebusForDate(date);
  if (!rebus) {
    SendError(res, 404, StatusTitle(404), "There is no daily rebus for " + FormatDate(date));
    return;
  }
  // Only the guess is lower-cased here, so the stored answer must already be in lower case, as the
  // daily set reader leaves it. "Apple" then matches "apple".
  bool right = platform::ToLower(word->get<std::string>()) == rebus->answer;
  if (right)
    ctx.store.MarkDone(account.id, date);
  else
    ctx.store.MarkTried(account.id, date);
  // The stored state decides, not this guess: a wrong word on a day solved earlier still replies
  // with done = true.
  bool done = ctx.store.DayState(account.id, date) == Solution::DONE;
  SendRecord(res, RebusRecord(ctx, *rebus, done));
}

// Accepts a header only if the whole text is a number in range. from_chars takes neither a leading
// blank nor "+", and the check of `end` refuses trailing text, so "7" gives 7 while "7a", "+7" and
// a missing header give none.
std::optional<int> ReadHeaderNumber(const httplib::Request& req, const char* name, int low, int high) {
  std::string text = req.get_header_value(name);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

void SendCalendar(ServerContext& ctx, const Account& account, const httplib::Request& req,
                  httplib::Response& res) {
  auto month = ReadHeaderNumber(req, "month", 1, 12);
  auto year = ReadHeaderNumber(req, "year", 1, 9999);
  if (!month || !year) {
    SendError(res, 400, StatusTitle(400), "The headers \"month\" (1-12) and \"year\" must be numbers");
    return;
  }
  // Every day of the month that has begun for the player and has a rebus gets its state: solved or tried
  // as stored, today "Idle" while its rebus waits unopened, any other day "MISSED".
  auto stored = ctx.store.MonthStates(account.id, *year, *month);
  CivilDate today = PlayerToday(ctx, account);
  nlohmann::ordered_json rebuses = nlohmann::ordered_json::array();
  // Both the stored states and the days of the loop ascend by date, so one cursor that never moves
  // back pairs them in a single pass.
  size_t next = 0;
  for (int day = 1; day <= DaysInMonth(*year, *month); ++day) {
    CivilDate date{*year, *month, day};
    // Days outside the open range are left out rather than marked, so a month wholly in the future
    // gives an empty array.
    if (date < kFirstDailyDate || date > today) continue;
    // The key is compared as text with the stored dates, which works because fixed-width
    // yyyy-MM-dd sorts like the dates themselves.
    std::string key = FormatDate(date);
    Solution solution = date == today ? Solution::Idle : Solution::MISSED;
    while (next < stored.size() && stored[next].first < key) ++next;
    if (next < stored.size() && stored[next].first == key) solution = stored[next].second;
    nlohmann::ordered_json entry;
    entry["rebusDate"] = key;
    entry["solution"] = SolutionName(solution);
    rebuses.push_back(entry);
  }
  nlohmann::ordered_json calendar;
  calendar["rebuses"] = rebuses;
  SendRecord(res, calendar);
}

// Registers a handler that runs only for a valid player token.
template <typename Fn>
RouteHandler ForPlayer(ServerContext& ctx, Fn fn) {
  // The handler copies `fn` but keeps `ctx` by reference, so the context must outlive the server's
  // routes.
  return Guarded([&ctx, fn](const httplib::Request& req, httplib::Response& res) {
    auto account = RequirePlayer(ctx, req, res);
    if (account) fn(*account, req, res);
  });
}

}  // namespace

void RegisterDailyRoutes(httplib::Server& server, ServerContext& ctx) {
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  server.Get("/calendar/today", ForPlayer(ctx, [&ctx](const Account& account, Req, Res res) {
               nlohmann::ordered_json day;
               day["today"] = FormatDate(PlayerToday(ctx, account));
               SendRecord(res, day);
             }));
  server.Get("/rebuses/daily/availability", ForPlayer(ctx, [&ctx](const Account& account, Req, Res res) {
               CivilDate today = PlayerToday(ctx, account);
               // A day without a stored state also differs from DONE, so unopened and tried
               // rebuses both count as available. Asking here does not mark the day as tried.
               bool available = ctx.store.RebusForDate(today).has_value() &&
                                ctx.store.DayState(account.id, today) != Solution::DONE;
               nlohmann::ordered_json reply;
               reply["dailyRebusAvailable"] = available;
               SendRecord(res, reply);
             }));
  server.Get("/rebuses/daily", ForPlayer(ctx, [&ctx](const Account& account, Req, Res res) {
               SendRebusOf(ctx, account, PlayerToday(ctx, account), res);
             }));
  server.Post("/rebuses/daily/guess", ForPlayer(ctx, [&ctx](const Account& account, Req req, Res res) {
                JudgeGuess(ctx, account, PlayerToday(ctx, account), req, res);
              }));
  server.Get("/calendar", ForPlayer(ctx, [&ctx](const Account& account, Req req, Res res) {
               SendCalendar(ctx, account, req, res);
             }));
  // This pattern also fits "/calendar/today". The server takes the first route that matches, so
  // that one must stay registered earlier, or "today" would be parsed as a date and refused with
  // 400.
  server.Get("/calendar/([^/]+)", ForPlayer(ctx, [&ctx](const Account& account, Req req, Res res) {
               if (auto date = OpenDate(ctx, account, req.matches[1].str(), res))
                 SendRebusOf(ctx, account, *date, res);
             }));
  server.Post("/calendar/([^/]+)", ForPlayer(ctx, [&ctx](const Account& account, Req req, Res res) {
                if (auto date = OpenDate(ctx, account, req.matches[1].str(), res))
                  JudgeGuess(ctx, account, *date, req, res);
              }));
  server.Get("/counter/plus-plus", ForPlayer(ctx, [&ctx](const Account& account, Req, Res res) {
               nlohmann::ordered_json reply;
               reply["counter"] = ctx.store.CountClick(account.id);
               SendRecord(res, reply);
             }));
}

}  // namespace refserver
