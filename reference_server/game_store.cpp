/*
 * Keeps accounts, login sessions, rebuses and the players' day states in SQLite. Concurrent logins
 * gather in a queue, and one thread at a time writes the waiting ones in a single transaction. A
 * date gets its rebus on the first request, by rotation over the daily set, and the choice is
 * stored so that a longer set does not shift it. A day goes from no row to tried to done.
 * CreateTables must run before the other methods, whose statements name its tables.
 */
#include "reference_server/game_store.h"

namespace refserver {

namespace {

// Runs against existing databases too, where IF NOT EXISTS leaves a table as it is; a new column
// therefore needs its own step in CreateTables. AUTOINCREMENT keeps the id of a purged session
// from being given out again. day_states stores Solution as a number, so renumbering that enum
// would change the meaning of saved rows.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  username TEXT NOT NULL,
  coins INTEGER NOT NULL DEFAULT 0,
  rebuses_done INTEGER NOT NULL DEFAULT 0,
  zone_hours INTEGER NOT NULL DEFAULT 0,
  clicks INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  last_login INTEGER,
  role TEXT NOT NULL DEFAULT 'player');
DROP TABLE IF EXISTS tokens;
CREATE TABLE IF NOT EXISTS sessions(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  hash TEXT NOT NULL,
  account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
  subject TEXT NOT NULL DEFAULT '',
  role TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_at);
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

// ReadAccount reads these columns by position, so the order here, the calls there and the column
// list in PlayerForToken must change together.
constexpr std::string_view kAccountColumns =
    "id, device_id, username, coins, rebuses_done, zone_hours, clicks, role";

Account ReadAccount(const Statement& row) {
  return {row.Int(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4), static_cast<int>(row.Int(5)),
          row.Int(6), row.Text(7)};
}

std::optional<Account> AccountWhereId(Database& db, int64_t id) {
  Statement& query = db.Cached("SELECT " + std::string(kAccountColumns) + " FROM accounts WHERE id = ?1");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  Account account = ReadAccount(query);
  // The account holds copies of the row's texts, so the statement can be rewound before returning.
  query.Reset();
  return account;
}

bool HasColumn(Database& db, std::string_view table, std::string_view column) {
  Statement info = db.Prepare("SELECT name FROM pragma_table_info(?1)");
  info.Bind(1, table);
  while (info.Step())
    if (info.Text(0) == column) return true;
  return false;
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
  // Reached only by a value outside the enum, such as one cast from a stored number.
  return "MISSED";
}

std::optional<std::string> GameStore::CreateTables() {
  return db_.With([](Database& db) -> std::optional<std::string> {
    if (!db.Exec(kSchema)) return "cannot create the tables: " + db.LastError();
    // A database whose accounts table lacks the role column gets it here, and existing rows become
    // 'player'. The check comes first because adding a column twice is an error.
    if (!HasColumn(db, "accounts", "role") &&
        !db.Exec("ALTER TABLE accounts ADD COLUMN role TEXT NOT NULL DEFAULT 'player'"))
      return "cannot add the role column: " + db.LastError();
    return std::nullopt;
  });
}

CreateOutcome GameStore::CreateAccountChecked(const std::string& deviceId, int64_t now,
                                              const std::string& role, Account& created) {
  CreateOutcome outcome = CreateOutcome::Failed;
  // The row and its name go in together: a kill between the two statements leaves no nameless account.
  db_.Transaction([&](Database& db) {
    Statement& insert = db.Cached(
        "INSERT INTO accounts(device_id, username, created_at, role) VALUES(?1, '', ?2, ?3) "
        "ON CONFLICT(device_id) DO NOTHING");
    insert.Bind(1, deviceId).Bind(2, now).Bind(3, role);
    if (!insert.Run()) return false;
    // No changed row means ON CONFLICT skipped the insert, which tells a known device from a
    // failure without another query. This must be read before the next statement changes the
    // count.
    if (db.Changes() == 0) {
      outcome = CreateOutcome::Exists;
      return false;
    }
    int64_t id = db.LastInsertId();
    Statement& name = db.Cached("UPDATE accounts SET username = ?1 WHERE id = ?2");
    // The name contains the row id, which exists only after the insert: id 17 gives "player17" or
    // "admin17". That is why the row starts with an empty name.
    name.Bind(1, (role == "admin" ? "admin" : "player") + std::to_string(id)).Bind(2, id);
    if (!name.Run()) return false;
    auto account = AccountWhereId(db, id);
    if (!account) return false;
    created = std::move(*account);
    outcome = CreateOutcome::Created;
    return true;
  });
  return outcome;
}

std::optional<Account> GameStore::CreateAccount(const std::string& deviceId, int64_t now,
                                                const std::string& role) {
  Account created;
  // A device that already has an account gives none as well; CreateAccountChecked tells the two
  // cases apart.
  if (CreateAccountChecked(deviceId, now, role, created) != CreateOutcome::Created) return std::nullopt;
  return created;
}

// One waiting Login call. It lives on that caller's stack and refers to its arguments, which holds
// because Login does not return before the batch with its entry is finished. The writer fills
// `result` without the queue lock, then sets `done` under it, so a waiter that sees `done` also
// sees the result.
struct GameStore::PendingLogin {
  const std::string& deviceId;
  const LoginFacts& facts;
  const std::string& secretHash;
  int64_t expiresAt;
  int64_t now;
  LoginResult result;
  bool done = false;  // written by the batch's writer
  bool lead = false;  // this thread writes the next batch
  std::condition_variable wake;
};

// Groups logins that arrive together into one commit. If A writes alone while B, C and D queue up,
// A finishes and names B the next leader; B then writes all three in one transaction and wakes C
// and D. Four logins cost two commits.
LoginResult GameStore::Login(const std::string& deviceId, const LoginFacts& facts,
                             const std::string& secretHash, int64_t expiresAt, int64_t now) {
  PendingLogin pending{deviceId, facts, secretHash, expiresAt, now};
  std::unique_lock queue(queueMutex_);
  queue_.push_back(&pending);
  if (writing_) {
    // Another thread is writing a batch; it wakes this one alone, either done or to write the next batch.
    pending.wake.wait(queue, [&] { return pending.done || pending.lead; });
    if (pending.done) return pending.result;
  }
  writing_ = true;
  std::vector<PendingLogin*> batch;
  // The leader's own entry is still in the queue at this point, so its batch always includes
  // itself.
  batch.swap(queue_);
  queue.unlock();
  // The queue lock is released during the write, so further logins can line up for the next batch.
  db_.With([&](Database& db) { WriteLogins(db, batch); });
  queue.lock();
  for (PendingLogin* login : batch) {
    login->done = true;
    // Notifying under the lock is needed: once a waiter can take the lock and see `done`, it
    // returns and its PendingLogin, with the condition variable inside, is gone.
    if (login != &pending) login->wake.notify_one();
  }
  if (queue_.empty()) {
    writing_ = false;
  } else {
    // `writing_` stays true during the handover, so a login arriving before the new leader wakes
    // joins the queue instead of starting a second batch.
    queue_.front()->lead = true;
    queue_.front()->wake.notify_one();
  }
  return pending.result;
}

void GameStore::WriteLogins(Database& db, const std::vector<PendingLogin*>& batch) {
  // IMMEDIATE takes the write lock at once, so any wait for another writer happens here and not
  // midway through the batch.
  bool ok = db.Exec("BEGIN IMMEDIATE");
  // coalesce keeps the stored value for a fact the client did not send (bound as NULL), and
  // RETURNING gives the updated row without a second query.
  Statement& update = db.Cached(
      "UPDATE accounts SET coins = coalesce(?1, coins), rebuses_done = coalesce(?2, rebuses_done), "
      "zone_hours = coalesce(?3, zone_hours), last_login = ?4 WHERE device_id = ?5 RETURNING " +
      std::string(kAccountColumns));
  // Sessions are numbered in order, so each batch appends to the end of the table instead of touching
  // pages all over it; a token names its row, so no index on the hash is needed.
  Statement& token =
      db.Cached("INSERT INTO sessions(hash, account_id, role, expires_at) VALUES(?1, ?2, ?3, ?4)");
  for (size_t i = 0; ok && i < batch.size(); ++i) {
    PendingLogin& login = *batch[i];
    const LoginFacts& facts = login.facts;
    update.Reset();
    facts.coins ? update.Bind(1, *facts.coins) : update.BindNull(1);
    facts.rebusesDone ? update.Bind(2, *facts.rebusesDone) : update.BindNull(2);
    facts.zoneHours ? update.Bind(3, int64_t{*facts.zoneHours}) : update.BindNull(3);
    update.Bind(4, login.now).Bind(5, login.deviceId);
    if (!update.Step()) {
      // An unknown device leaves its result as it was and the batch goes on; an error makes `ok`
      // false, which undoes the batch for all its logins.
      ok = update.Run();  // no such device, or a failure
      continue;
    }
    Account account = ReadAccount(update);
    // The row had to be read first, since running the update to its end gives it up.
    ok = update.Run();
    token.Reset();
    // The admin role goes into the session and the result; the account's row keeps its own role.
    if (facts.grantAdmin) account.role = "admin";
    token.Bind(1, login.secretHash).Bind(2, account.id).Bind(3, account.role).Bind(4, login.expiresAt);
    ok = ok && token.Run();
    // The row id is part of the token, since FindToken looks up the id and the hash together. It
    // must be read before another insert replaces it.
    login.result.session = db.LastInsertId();
    login.result.account = std::move(account);
  }
  // Expired sessions are cleared within a login transaction about once per thousand logins: at a
  // count of 990, a batch of 20 makes 1010, which triggers the purge and restarts the count at 0.
  loginsSincePurge_ += static_cast<int64_t>(batch.size());
  if (ok && loginsSincePurge_ >= 1000) {
    loginsSincePurge_ = 0;
    Statement& purge = db.Cached("DELETE FROM sessions WHERE expires_at <= ?1");
    purge.Bind(1, batch.back()->now);
    ok = purge.Run();
  }
  if (ok && db.Commit()) return;
  // Reached when a step or the commit itself failed. The statements are rewound before the
  // rollback, and every result is overwritten, even those already filled, so that no caller gets a
  // session that is not in the table.
  db.ReleaseCached();
  db.Exec("ROLLBACK");
  for (PendingLogin* login : batch) login->result = LoginResult{std::nullopt, true};
}

std::optional<Account> GameStore::AccountById(int64_t id) {
  return db_.Read([&](Database& db) { return AccountWhereId(db, id); });
}

std::optional<int64_t> GameStore::StoreAdminToken(const std::string& secretHash, const std::string& subject,
                                                  int64_t expiresAt) {
  return db_.With([&](Database& db) -> std::optional<int64_t> {
    // An admin token belongs to no account: account_id is NULL and `subject` tells whose it is.
    // The returned row id is needed to find the token again.
    Statement& insert = db.Cached(
        "INSERT INTO sessions(hash, account_id, subject, role, expires_at) VALUES(?1, NULL, ?2, 'admin', "
        "?3)");
    insert.Bind(1, secretHash).Bind(2, subject).Bind(3, expiresAt);
    if (!insert.Run()) return std::nullopt;
    return db.LastInsertId();
  });
}

std::optional<TokenOwner> GameStore::FindToken(const TokenKey& token, int64_t now) {
  return db_.Read([&](Database& db) -> std::optional<TokenOwner> {
    // An unknown id, a wrong hash and an expired token all give none. A token ends at its expiry
    // moment: with expires_at 1000 it is found at 999 but not at 1000, which agrees with the "<="
    // of the purge.
    Statement& query = db.Cached(
        "SELECT account_id, subject, role FROM sessions WHERE id = ?1 AND hash = ?2 AND expires_at > ?3");
    query.Bind(1, token.session).Bind(2, token.secretHash).Bind(3, now);
    if (!query.Step()) return std::nullopt;
    TokenOwner owner;
    // accountId stays empty for tokens stored without an account.
    if (!query.IsNull(0)) owner.accountId = query.Int(0);
    owner.subject = query.Text(1);
    owner.role = query.Text(2);
    return owner;
  });
}

std::optional<Account> GameStore::PlayerForToken(const TokenKey& token, int64_t now) {
  return db_.Read([&](Database& db) -> std::optional<Account> {
    // The role tested is the session's, not the account's, so a session written with grantAdmin is
    // not found here even if its account is a player. The join also drops sessions without an
    // account.
    Statement& query = db.Cached(
        "SELECT a.id, a.device_id, a.username, a.coins, a.rebuses_done, a.zone_hours, a.clicks, a.role "
        "FROM sessions t JOIN accounts a ON a.id = t.account_id "
        "WHERE t.id = ?1 AND t.hash = ?2 AND t.expires_at > ?3 AND t.role = 'player'");
    query.Bind(1, token.session).Bind(2, token.secretHash).Bind(3, now);
    if (!query.Step()) return std::nullopt;
    return ReadAccount(query);
  });
}

int GameStore::PurgeExpiredTokens(int64_t now) {
  return db_.With([&](Database& db) {
    Statement& purge = db.Cached("DELETE FROM sessions WHERE expires_at <= ?1");
    purge.Bind(1, now);
    purge.Run();
    return db.Changes();
  });
}

int GameStore::UpsertRebuses(const std::vector<DailyRebus>& rebuses) {
  int stored = 0;
  db_.Transaction([&](Database& db) {
    Statement& upsert = db.Cached(
        "INSERT INTO rebuses(id, answer, picture, hint, coins, seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(id) DO UPDATE SET answer = excluded.answer, picture = excluded.picture, "
        "hint = excluded.hint, coins = excluded.coins, seq = excluded.seq");
    // The position in the list becomes `seq` and so the order of the rotation. Rebuses absent from
    // the list stay in the table with their old `seq`. An entry that fails is not counted, and the
    // others are still stored.
    for (size_t i = 0; i < rebuses.size(); ++i) {
      const auto& rebus = rebuses[i];
      upsert.Reset();
      upsert.Bind(1, rebus.id).Bind(2, rebus.answer).Bind(3, rebus.picture).Bind(4, rebus.hint);
      upsert.Bind(5, int64_t{rebus.coins}).Bind(6, static_cast<int64_t>(i));
      if (upsert.Run()) ++stored;
    }
    return true;
  });
  return stored;
}

bool GameStore::SetRebusOfDate(CivilDate date, const DailyRebus& rebus) {
  return db_.Transaction([&](Database& db) {
    Statement& upsert = db.Cached(
        "INSERT OR REPLACE INTO rebuses(id, answer, picture, hint, coins, seq) VALUES(?1, ?2, ?3, ?4, ?5, "
        "-1)");
    upsert.Bind(1, rebus.id).Bind(2, rebus.answer).Bind(3, rebus.picture).Bind(4, rebus.hint);
    upsert.Bind(5, int64_t{rebus.coins});
    Statement& keep = db.Cached("INSERT OR REPLACE INTO daily_dates(date, rebus_id) VALUES(?1, ?2)");
    keep.Bind(1, FormatDate(date)).Bind(2, rebus.id);
    // The rebus goes in first because the date's row refers to it; if that fails, the date is not
    // written.
    return upsert.Run() && keep.Run();
  });
}

int GameStore::RebusCount() {
  return db_.Read([](Database& db) {
    Statement& count = db.Cached("SELECT count(*) FROM rebuses WHERE seq >= 0");
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
  });
}

std::optional<DailyRebus> GameStore::RebusForDate(CivilDate date) {
  if (date < kFirstDailyDate) return std::nullopt;
  std::string key = FormatDate(date);
  // Uses With rather than Read, because the first request for a date also writes its choice.
  return db_.With([&](Database& db) -> std::optional<DailyRebus> {
    auto readRebus = [](Statement& row) {
      return DailyRebus{row.Text(0), row.Text(1), row.Text(2), row.Text(3), static_cast<int>(row.Int(4))};
    };
    Statement& assigned = db.Cached(
        "SELECT r.id, r.answer, r.picture, r.hint, r.coins FROM daily_dates d JOIN rebuses r ON r.id = "
        "d.rebus_id WHERE d.date = ?1");
    assigned.Bind(1, key);
    // A stored assignment wins, whether it was uploaded for the date or fixed by an earlier
    // request.
    if (assigned.Step()) return readRebus(assigned);
    // Rebuses uploaded for one date (seq < 0) take no part in the rotation.
    Statement& count = db.Cached("SELECT count(*) FROM rebuses WHERE seq >= 0");
    int64_t total = count.Step() ? count.Int(0) : 0;
    if (total == 0) return std::nullopt;
    // Counts days since the first daily date and wraps around. With 5 rebuses, 2021-05-06 is 7
    // days after 2021-04-29, and 7 % 5 = 2 picks the third in order. The early return for older
    // dates keeps the difference from being negative, and the check of `total` prevents a division
    // by zero.
    int64_t index = (DaysFromCivil(date) - DaysFromCivil(kFirstDailyDate)) % total;
    Statement& pick = db.Cached(
        "SELECT id, answer, picture, hint, coins FROM rebuses WHERE seq >= 0 ORDER BY seq, id LIMIT 1 OFFSET "
        "?1");
    pick.Bind(1, index);
    if (!pick.Step()) return std::nullopt;
    DailyRebus rebus = readRebus(pick);
    // Storing the choice keeps the date's rebus when the set grows: with a sixth rebus the same
    // date would otherwise move to 7 % 6 = 1.
    Statement& keep = db.Cached("INSERT OR REPLACE INTO daily_dates(date, rebus_id) VALUES(?1, ?2)");
    keep.Bind(1, key).Bind(2, rebus.id);
    keep.Run();
    return rebus;
  });
}

std::optional<Solution> GameStore::DayState(int64_t accountId, CivilDate date) {
  return db_.Read([&](Database& db) -> std::optional<Solution> {
    Statement& query = db.Cached("SELECT solution FROM day_states WHERE account_id = ?1 AND date = ?2");
    query.Bind(1, accountId).Bind(2, FormatDate(date));
    // None means that the player has neither opened nor guessed this day.
    if (!query.Step()) return std::nullopt;
    return static_cast<Solution>(query.Int(0));
  });
}

void GameStore::MarkTried(int64_t accountId, CivilDate date) {
  db_.With([&](Database& db) {
    // DO NOTHING keeps any earlier state, so DONE is never lowered to TRIED. Callers rely on this
    // when a solved day is opened again.
    Statement& insert = db.Cached(
        "INSERT INTO day_states(account_id, date, solution) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
    insert.Bind(1, accountId).Bind(2, FormatDate(date)).Bind(3, int64_t{static_cast<int>(Solution::TRIED)});
    insert.Run();
  });
}

void GameStore::MarkDone(int64_t accountId, CivilDate date) {
  db_.With([&](Database& db) {
    // Overwrites a TRIED row, unlike MarkTried; repeating the call changes nothing.
    Statement& upsert = db.Cached(
        "INSERT INTO day_states(account_id, date, solution) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(account_id, date) DO UPDATE SET solution = excluded.solution");
    upsert.Bind(1, accountId).Bind(2, FormatDate(date)).Bind(3, int64_t{static_cast<int>(Solution::DONE)});
    upsert.Run();
  });
}

std::vector<std::pair<std::string, Solution>> GameStore::MonthStates(int64_t accountId, int year, int month) {
  return db_.Read([&](Database& db) {
    Statement& query = db.Cached(
        "SELECT date, solution FROM day_states WHERE account_id = ?1 AND date >= ?2 AND date <= ?3 ORDER BY "
        "date");
    // Both bounds are inclusive and compared as text: February 2024 runs from 2024-02-01 to
    // 2024-02-29. SendCalendar depends on the ascending order.
    query.Bind(1, accountId)
        .Bind(2, FormatDate({year, month, 1}))
        .Bind(3, FormatDate({year, month, DaysInMonth(year, month)}));
    std::vector<std::pair<std::string, Solution>> states;
    while (query.Step()) {
      int64_t value = query.Int(1);
      // Numbers outside 0 to 3 are dropped before the cast, so an odd row does not reach the
      // calendar.
      if (value < 0 || value > 3) continue;
      states.emplace_back(query.Text(0), static_cast<Solution>(value));
    }
    return states;
  });
}

int64_t GameStore::CountClick(int64_t accountId) {
  return db_.With([&](Database& db) {
    // Adding and reading back in one statement gives two simultaneous clicks different numbers.
    Statement& update = db.Cached("UPDATE accounts SET clicks = clicks + 1 WHERE id = ?1 RETURNING clicks");
    update.Bind(1, accountId);
    int64_t clicks = update.Step() ? update.Int(0) : 0;
    // The RETURNING row leaves the statement open; running it to its end completes the update. An
    // unknown account has no row and gives 0.
    update.Run();
    return clicks;
  });
}

}  // namespace refserver
