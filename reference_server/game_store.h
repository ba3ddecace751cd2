#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference_server/bearer_token.h"
#include "reference_server/civil_date.h"
#include "reference_server/sqlite_store.h"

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
  std::string role = "player";  // "admin" for accounts made by "/users/admins" with the right code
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
  bool grantAdmin = false;  // the operator grants the device administrator rights
};

// The outcome of a login: the account, or none with `failed` telling a storage failure from an unknown
// device.
struct LoginResult {
  std::optional<Account> account;
  int64_t session = 0;  // the new token's session number
  bool failed = false;
};

// What creating an account came to.
enum class CreateOutcome { Created, Exists, Failed };

// The players' data: accounts, token hashes, the daily set, date assignments and day states. Every method
// is safe to call from several threads.
class GameStore {
 public:
  explicit GameStore(SqliteStore& db) : db_(db) {}

  // Creates the tables (and adds columns that older databases lack); an error text on failure.
  std::optional<std::string> CreateTables();

  // Creates an account in one transaction, named after its number ("player7", "admin8" for the role
  // "admin"); none when the device already has one or the account could not be stored.
  std::optional<Account> CreateAccount(const std::string& deviceId, int64_t now,
                                       const std::string& role = "player");
  // Like CreateAccount, telling an existing account apart from a failure.
  CreateOutcome CreateAccountChecked(const std::string& deviceId, int64_t now, const std::string& role,
                                     Account& created);
  // Records a login and stores a session for its new token (the secret's hash, the account's role). Logins
  // arriving together are written in one transaction by whichever of their threads comes first; the others
  // sleep until their own login is written.
  LoginResult Login(const std::string& deviceId, const LoginFacts& facts, const std::string& secretHash,
                    int64_t expiresAt, int64_t now);
  // The account with the id.
  std::optional<Account> AccountById(int64_t id);

  // Stores a session for an identity user (role "admin"); its number, or none on failure.
  std::optional<int64_t> StoreAdminToken(const std::string& secretHash, const std::string& subject,
                                         int64_t expiresAt);
  // The owner of an unexpired token.
  std::optional<TokenOwner> FindToken(const TokenKey& token, int64_t now);
  // The account behind an unexpired player token.
  std::optional<Account> PlayerForToken(const TokenKey& token, int64_t now);
  // Deletes expired sessions; the number deleted.
  int PurgeExpiredTokens(int64_t now);

  // Adds the rebuses of the set, or updates those whose id exists, keeping the given order.
  int UpsertRebuses(const std::vector<DailyRebus>& rebuses);
  // Makes `rebus` the daily rebus of a date (an administrator's upload, outside the set's rotation),
  // replacing what the date had; false when it could not be stored.
  bool SetRebusOfDate(CivilDate date, const DailyRebus& rebus);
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
  struct PendingLogin;
  // Writes a batch of logins in one transaction.
  void WriteLogins(Database& db, const std::vector<PendingLogin*>& batch);

  SqliteStore& db_;
  int64_t loginsSincePurge_ = 0;

  std::mutex queueMutex_;
  std::vector<PendingLogin*> queue_;
  bool writing_ = false;
};

}  // namespace refserver
