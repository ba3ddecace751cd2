#pragma once

// The JSON records exchanged with the game server; member names are the field names, case-sensitive.

#include <string>
#include <string_view>
#include <vector>

#include "platform/records.h"

namespace rebus {
namespace records {

// Any reply that reports a server error.
struct ErrorMessage {
  std::string title;
  std::string message;
};
template <class V>
void Fields(ErrorMessage& r, V& v) {
  v("title", r.title);
  v("message", r.message);
}

// Body of "/users" and "/users/login".
struct GuestToken {
  std::string deviceId;
};
template <class V>
void Fields(GuestToken& r, V& v) {
  v("deviceId", r.deviceId);
}

// Reply of "/users".
struct GameUser {
  std::string username;
  std::string deviceId;
};
template <class V>
void Fields(GameUser& r, V& v) {
  v("username", r.username);
  v("deviceId", r.deviceId);
}

// Reply of "/users/login" and of the identity server.
struct UserToken {
  std::string accessToken;
  int expires_in = 0;
  int refresh_expires_in = 0;
  std::string refresh_token;
  std::string token_type;
  int NotBeforePolicy = 0;
  std::string session_state;
  std::string scope;
};
template <class V>
void Fields(UserToken& r, V& v) {
  v("accessToken", r.accessToken);
  v("expires_in", r.expires_in);
  v("refresh_expires_in", r.refresh_expires_in);
  v("refresh_token", r.refresh_token);
  v("token_type", r.token_type);
  v("NotBeforePolicy", r.NotBeforePolicy);
  v("session_state", r.session_state);
  v("scope", r.scope);
}

// Reply of "/rebuses/daily/availability".
struct RebusAvailability {
  bool dailyRebusAvailable = false;
};
template <class V>
void Fields(RebusAvailability& r, V& v) {
  v("dailyRebusAvailable", r.dailyRebusAvailable);
}

// Reply of "/rebuses/daily" and of a GET of "/calendar/" + date. (Kept inside `records` so the name does
// not hide the namespace `rebus`.)
struct rebus {
  std::string pictureUrl;
  std::string rebusWord;
  int coinsReward = 0;
  bool done = false;
};
template <class V>
void Fields(rebus& r, V& v) {
  v("pictureUrl", r.pictureUrl);
  v("rebusWord", r.rebusWord);
  v("coinsReward", r.coinsReward);
  v("done", r.done);
}

// Body that reports a solved daily rebus.
struct rebusDone {
  std::string rebusWord;
};
template <class V>
void Fields(rebusDone& r, V& v) {
  v("rebusWord", r.rebusWord);
}

// Reply of "/calendar/today": the server's date "yyyy-MM-dd".
struct DayToday {
  std::string today;
};
template <class V>
void Fields(DayToday& r, V& v) {
  v("today", r.today);
}

// One day of the calendar reply; `solution` names a rebusSolutionTypes value.
struct Rebus {
  std::string rebusDate;
  std::string solution;
};
template <class V>
void Fields(Rebus& r, V& v) {
  v("rebusDate", r.rebusDate);
  v("solution", r.solution);
}

// Reply of "/calendar".
struct RebusCalendar {
  std::vector<Rebus> rebuses;
};
template <class V>
void Fields(RebusCalendar& r, V& v) {
  v("rebuses", r.rebuses);
}

}  // namespace records

using records::DayToday;
using records::ErrorMessage;
using records::GameUser;
using records::GuestToken;
using records::Rebus;
using records::RebusAvailability;
using records::RebusCalendar;
using records::rebusDone;
using records::UserToken;

// How reading a reply text as a record ended.
enum class RecordRead { Record, Empty, Failed };

// Reads a reply text: an empty text is no record at all, a text that is not a JSON object fails; missing
// members keep their empty value, unknown ones are ignored. `out` is zero unless a record was read.
template <class T>
RecordRead ReadReply(std::string_view text, T& out) {
  out = T{};
  if (text.empty()) return RecordRead::Empty;
  return platform::ReadRecord(text, out) ? RecordRead::Record : RecordRead::Failed;
}

}  // namespace rebus
