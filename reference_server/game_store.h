#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference_server/civil_date.h"
#include "reference_server/database.h"

namespace refserver {

// State of a player's rebus of one day; the calendar names it as text.
enum class Solution : int { TRIED = 0, DONE = 1, MISSED = 2, Idle = 3 };

// The text name of a state ("TRIED", "DONE", "MISSED", "Idle").
std::string_view SolutionName(Solution solution);

// A player account, keyed by device identifier.
struct Account {
  int64_t id = 0;
  std::string deviceId;
  std::string username;
  int64_t coins = 0;
  int64_t rebusesDone = 0;
  int zoneHours = 0;  // offset from UTC sent with the last login
  int64_t clicks = 0;
};

// One rebus of the daily set.
struct DailyRebus {
  std::string id;
  std::string answer;   // lower case
  std::string picture;  // file name below the pictures folder
  std::string hint;
  int coins = 0;  // 0: the configured default
};

// Who a bearer token belongs to.
struct TokenOwner {
  std::optional<int64_t> accountId;  // set for player tokens
  std::string subject;               // identity user name for administrator tokens
  std::string role;                  // "player" or "admin"
};

// Values a login carries besides the device identifier; absent ones keep their stored value.
struct LoginFacts {
  std::optional<int64_t> coins;
  std::optional<int64_t> rebusesDone;
  std::optional<int> zoneHours;
};

// The outcome of a login: the account, or none with `failed` telling a storage failure from an unknown
// device.
struct LoginResult {
  std::optional<Account> account;
  bool failed = false;
};

// The server's SQLite data: accounts, token hashes, the daily set, date assignments and day states.
// Every method is safe to call from several threads.
class GameStore {
 public:
  // Opens (creating) the database and its tables; an error text on failure.
  std::optional<std::string> Open(const std::string& path);

  // Creates an account; none when the device already has one.
  std::optional<Account> CreateAccount(const std::string& deviceId, int64_t now);
  // Records a login and stores the hash of its new token. Logins arriving together are written in one
  // transaction by whichever of their threads comes first.
  LoginResult Login(const std::string& deviceId, const LoginFacts& facts, const std::string& tokenHash,
                    int64_t expiresAt, int64_t now);
  // The account with the id.
  std::optional<Account> AccountById(int64_t id);

  // Stores a token hash for an identity user.
  bool StoreAdminToken(const std::string& tokenHash, const std::string& subject, int64_t expiresAt);
  // The owner of an unexpired token hash.
  std::optional<TokenOwner> FindToken(const std::string& tokenHash, int64_t now);
  // The account behind an unexpired player token hash.
  std::optional<Account> PlayerForToken(const std::string& tokenHash, int64_t now);
  // Deletes expired token hashes; the number deleted.
  int PurgeExpiredTokens(int64_t now);

  // Adds the rebuses of the set, or updates those whose id exists, keeping the given order.
  int UpsertRebuses(const std::vector<DailyRebus>& rebuses);
  // Number of rebuses in the set.
  int RebusCount();
  // The rebus of a date: the one assigned earlier, or else the set's entry (days since the first daily date)
  // modulo the set size, which is then kept for the date. None before the first date or with an empty set.
  std::optional<DailyRebus> RebusForDate(CivilDate date);

  // A player's state of a date; none when nothing is stored.
  std::optional<Solution> DayState(int64_t accountId, CivilDate date);
  // Marks a date tried unless it is solved already.
  void MarkTried(int64_t accountId, CivilDate date);
  // Marks a date solved.
  void MarkDone(int64_t accountId, CivilDate date);
  // The stored states of a month, by date.
  std::vector<std::pair<std::string, Solution>> MonthStates(int64_t accountId, int year, int month);

  // Counts a words-banner click; the new count.
  int64_t CountClick(int64_t accountId);

 private:
  std::optional<Account> AccountWhere(std::string_view column, const std::string& textKey, int64_t intKey);

  struct PendingLogin;
  // Writes a batch of logins in one transaction; runs under mutex_.
  void WriteLogins(const std::vector<PendingLogin*>& batch);

  std::mutex mutex_;
  Database db_;
  int64_t loginsSincePurge_ = 0;

  std::mutex queueMutex_;
  std::condition_variable queueDone_;
  std::vector<PendingLogin*> queue_;
  bool writing_ = false;
};

}  // namespace refserver
