#include "reference_server/game_store.h"

#include <iostream>

namespace refserver {

namespace {

constexpr std::string_view kSchema = R"sql(
PRAGMA locking_mode=EXCLUSIVE;
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
PRAGMA foreign_keys=ON;
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  username TEXT NOT NULL,
  coins INTEGER NOT NULL DEFAULT 0,
  rebuses_done INTEGER NOT NULL DEFAULT 0,
  zone_hours INTEGER NOT NULL DEFAULT 0,
  clicks INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  last_login INTEGER);
CREATE TABLE IF NOT EXISTS tokens(
  hash TEXT PRIMARY KEY,
  account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
  subject TEXT NOT NULL DEFAULT '',
  role TEXT NOT NULL,
  expires_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS rebuses(
  id TEXT PRIMARY KEY,
  answer TEXT NOT NULL,
  picture TEXT NOT NULL,
  hint TEXT NOT NULL DEFAULT '',
  coins INTEGER NOT NULL DEFAULT 0,
  seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS daily_dates(
  date TEXT PRIMARY KEY,
  rebus_id TEXT NOT NULL REFERENCES rebuses(id));
CREATE TABLE IF NOT EXISTS day_states(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  date TEXT NOT NULL,
  solution INTEGER NOT NULL,
  PRIMARY KEY(account_id, date));
)sql";

constexpr std::string_view kAccountColumns =
    "SELECT id, device_id, username, coins, rebuses_done, zone_hours, clicks FROM accounts ";

Account ReadAccount(const Statement& row) {
  return {row.Int(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4), static_cast<int>(row.Int(5)),
          row.Int(6)};
}

}  // namespace

std::string_view SolutionName(Solution solution) {
  switch (solution) {
    case Solution::TRIED:
      return "TRIED";
    case Solution::DONE:
      return "DONE";
    case Solution::MISSED:
      return "MISSED";
    case Solution::Idle:
      return "Idle";
  }
  return "MISSED";
}

std::optional<std::string> GameStore::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  if (auto error = db_.Open(path)) return error;
  if (!db_.Exec(kSchema)) return "cannot create the tables in " + path + ": " + db_.LastError();
  return std::nullopt;
}

std::optional<Account> GameStore::AccountWhere(std::string_view column, const std::string& textKey,
                                               int64_t intKey) {
  std::string sql = std::string(kAccountColumns) + "WHERE " + std::string(column) + " = ?1";
  Statement& query = db_.Cached(sql);
  if (column == "id")
    query.Bind(1, intKey);
  else
    query.Bind(1, textKey);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

std::optional<Account> GameStore::CreateAccount(const std::string& deviceId, int64_t now) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& insert = db_.Cached(
      "INSERT INTO accounts(device_id, username, created_at) VALUES(?1, '', ?2) ON CONFLICT(device_id) DO "
      "NOTHING");
  insert.Bind(1, deviceId).Bind(2, now);
  if (!insert.Run() || db_.Changes() == 0) return std::nullopt;
  int64_t id = db_.LastInsertId();
  Statement& name = db_.Cached("UPDATE accounts SET username = ?1 WHERE id = ?2");
  name.Bind(1, "player" + std::to_string(id)).Bind(2, id);
  name.Run();
  return AccountWhere("id", {}, id);
}

struct GameStore::PendingLogin {
  const std::string& deviceId;
  const LoginFacts& facts;
  const std::string& tokenHash;
  int64_t expiresAt;
  int64_t now;
  LoginResult result;
  bool done = false;
};

LoginResult GameStore::Login(const std::string& deviceId, const LoginFacts& facts,
                             const std::string& tokenHash, int64_t expiresAt, int64_t now) {
  PendingLogin pending{deviceId, facts, tokenHash, expiresAt, now};
  std::unique_lock queue(queueMutex_);
  queue_.push_back(&pending);
  while (!pending.done) {
    if (writing_) {
      queueDone_.wait(queue);
      continue;
    }
    // No batch is being written: this thread writes every login queued so far.
    writing_ = true;
    std::vector<PendingLogin*> batch;
    batch.swap(queue_);
    queue.unlock();
    {
      std::lock_guard lock(mutex_);
      CachedScope scope(db_);
      WriteLogins(batch);
    }
    queue.lock();
    for (PendingLogin* login : batch) login->done = true;
    writing_ = false;
    queueDone_.notify_all();
  }
  return pending.result;
}

void GameStore::WriteLogins(const std::vector<PendingLogin*>& batch) {
  bool ok = db_.Exec("BEGIN");
  Statement& update = db_.Cached(
      "UPDATE accounts SET coins = coalesce(?1, coins), rebuses_done = coalesce(?2, rebuses_done), "
      "zone_hours = coalesce(?3, zone_hours), last_login = ?4 WHERE id = ?5");
  Statement& token =
      db_.Cached("INSERT INTO tokens(hash, account_id, role, expires_at) VALUES(?1, ?2, 'player', ?3)");
  for (size_t i = 0; ok && i < batch.size(); ++i) {
    PendingLogin& login = *batch[i];
    auto account = AccountWhere("device_id", login.deviceId, 0);
    if (!account) continue;
    const LoginFacts& facts = login.facts;
    update.Reset();
    facts.coins ? update.Bind(1, *facts.coins) : update.BindNull(1);
    facts.rebusesDone ? update.Bind(2, *facts.rebusesDone) : update.BindNull(2);
    facts.zoneHours ? update.Bind(3, int64_t{*facts.zoneHours}) : update.BindNull(3);
    update.Bind(4, login.now).Bind(5, account->id);
    token.Reset();
    token.Bind(1, login.tokenHash).Bind(2, account->id).Bind(3, login.expiresAt);
    ok = update.Run() && token.Run();
    if (facts.coins) account->coins = *facts.coins;
    if (facts.rebusesDone) account->rebusesDone = *facts.rebusesDone;
    if (facts.zoneHours) account->zoneHours = *facts.zoneHours;
    login.result.account = std::move(account);
  }
  loginsSincePurge_ += static_cast<int64_t>(batch.size());
  if (ok && loginsSincePurge_ >= 1000) {
    loginsSincePurge_ = 0;
    Statement& purge = db_.Cached("DELETE FROM tokens WHERE expires_at <= ?1");
    purge.Bind(1, batch.back()->now);
    ok = purge.Run();
  }
  ok = ok && db_.Exec("COMMIT");
  if (ok) return;
  db_.Exec("ROLLBACK");
  for (PendingLogin* login : batch) login->result = LoginResult{std::nullopt, true};
}

std::optional<Account> GameStore::AccountById(int64_t id) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  return AccountWhere("id", {}, id);
}

bool GameStore::StoreAdminToken(const std::string& tokenHash, const std::string& subject, int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& insert = db_.Cached(
      "INSERT INTO tokens(hash, account_id, subject, role, expires_at) VALUES(?1, NULL, ?2, 'admin', ?3)");
  insert.Bind(1, tokenHash).Bind(2, subject).Bind(3, expiresAt);
  return insert.Run();
}

std::optional<TokenOwner> GameStore::FindToken(const std::string& tokenHash, int64_t now) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& query =
      db_.Cached("SELECT account_id, subject, role FROM tokens WHERE hash = ?1 AND expires_at > ?2");
  query.Bind(1, tokenHash).Bind(2, now);
  if (!query.Step()) return std::nullopt;
  TokenOwner owner;
  if (!query.IsNull(0)) owner.accountId = query.Int(0);
  owner.subject = query.Text(1);
  owner.role = query.Text(2);
  return owner;
}

std::optional<Account> GameStore::PlayerForToken(const std::string& tokenHash, int64_t now) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& query = db_.Cached(
      "SELECT a.id, a.device_id, a.username, a.coins, a.rebuses_done, a.zone_hours, a.clicks FROM tokens t "
      "JOIN accounts a ON a.id = t.account_id WHERE t.hash = ?1 AND t.expires_at > ?2 AND t.role = 'player'");
  query.Bind(1, tokenHash).Bind(2, now);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

int GameStore::PurgeExpiredTokens(int64_t now) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& purge = db_.Cached("DELETE FROM tokens WHERE expires_at <= ?1");
  purge.Bind(1, now);
  purge.Run();
  return db_.Changes();
}

int GameStore::UpsertRebuses(const std::vector<DailyRebus>& rebuses) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  db_.Exec("BEGIN");
  Statement& upsert = db_.Cached(
      "INSERT INTO rebuses(id, answer, picture, hint, coins, seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
      "ON CONFLICT(id) DO UPDATE SET answer = excluded.answer, picture = excluded.picture, "
      "hint = excluded.hint, coins = excluded.coins, seq = excluded.seq");
  int stored = 0;
  for (size_t i = 0; i < rebuses.size(); ++i) {
    const auto& rebus = rebuses[i];
    upsert.Reset();
    upsert.Bind(1, rebus.id).Bind(2, rebus.answer).Bind(3, rebus.picture).Bind(4, rebus.hint);
    upsert.Bind(5, int64_t{rebus.coins}).Bind(6, static_cast<int64_t>(i));
    if (upsert.Run()) ++stored;
  }
  db_.Exec("COMMIT");
  return stored;
}

int GameStore::RebusCount() {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& count = db_.Cached("SELECT count(*) FROM rebuses");
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

std::optional<DailyRebus> GameStore::RebusForDate(CivilDate date) {
  if (date < kFirstDailyDate) return std::nullopt;
  std::string key = FormatDate(date);
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  auto readRebus = [](Statement& row) {
    return DailyRebus{row.Text(0), row.Text(1), row.Text(2), row.Text(3), static_cast<int>(row.Int(4))};
  };
  Statement& assigned = db_.Cached(
      "SELECT r.id, r.answer, r.picture, r.hint, r.coins FROM daily_dates d JOIN rebuses r ON r.id = "
      "d.rebus_id "
      "WHERE d.date = ?1");
  assigned.Bind(1, key);
  if (assigned.Step()) return readRebus(assigned);
  Statement& count = db_.Cached("SELECT count(*) FROM rebuses");
  int64_t total = count.Step() ? count.Int(0) : 0;
  if (total == 0) return std::nullopt;
  int64_t index = (DaysFromCivil(date) - DaysFromCivil(kFirstDailyDate)) % total;
  Statement& pick =
      db_.Cached("SELECT id, answer, picture, hint, coins FROM rebuses ORDER BY seq, id LIMIT 1 OFFSET ?1");
  pick.Bind(1, index);
  if (!pick.Step()) return std::nullopt;
  DailyRebus rebus = readRebus(pick);
  Statement& keep = db_.Cached("INSERT OR REPLACE INTO daily_dates(date, rebus_id) VALUES(?1, ?2)");
  keep.Bind(1, key).Bind(2, rebus.id);
  keep.Run();
  return rebus;
}

std::optional<Solution> GameStore::DayState(int64_t accountId, CivilDate date) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& query = db_.Cached("SELECT solution FROM day_states WHERE account_id = ?1 AND date = ?2");
  query.Bind(1, accountId).Bind(2, FormatDate(date));
  if (!query.Step()) return std::nullopt;
  return static_cast<Solution>(query.Int(0));
}

void GameStore::MarkTried(int64_t accountId, CivilDate date) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& insert = db_.Cached(
      "INSERT INTO day_states(account_id, date, solution) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
  insert.Bind(1, accountId).Bind(2, FormatDate(date)).Bind(3, int64_t{static_cast<int>(Solution::TRIED)});
  insert.Run();
}

void GameStore::MarkDone(int64_t accountId, CivilDate date) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& upsert = db_.Cached(
      "INSERT INTO day_states(account_id, date, solution) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(account_id, date) DO UPDATE SET solution = excluded.solution");
  upsert.Bind(1, accountId).Bind(2, FormatDate(date)).Bind(3, int64_t{static_cast<int>(Solution::DONE)});
  upsert.Run();
}

std::vector<std::pair<std::string, Solution>> GameStore::MonthStates(int64_t accountId, int year, int month) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& query = db_.Cached(
      "SELECT date, solution FROM day_states WHERE account_id = ?1 AND date >= ?2 AND date <= ?3 ORDER BY "
      "date");
  query.Bind(1, accountId)
      .Bind(2, FormatDate({year, month, 1}))
      .Bind(3, FormatDate({year, month, DaysInMonth(year, month)}));
  std::vector<std::pair<std::string, Solution>> states;
  while (query.Step()) {
    int64_t value = query.Int(1);
    if (value < 0 || value > 3) continue;
    states.emplace_back(query.Text(0), static_cast<Solution>(value));
  }
  return states;
}

int64_t GameStore::CountClick(int64_t accountId) {
  std::lock_guard lock(mutex_);
  CachedScope scope(db_);
  Statement& update = db_.Cached("UPDATE accounts SET clicks = clicks + 1 WHERE id = ?1 RETURNING clicks");
  update.Bind(1, accountId);
  int64_t clicks = update.Step() ? update.Int(0) : 0;
  update.Run();
  return clicks;
}

}  // namespace refserver
