/*
 * Wraps the SQLite C API: Statement owns one prepared statement, Database owns the connection and
 * a cache of statements keyed by SQL text. Failures are logged and remembered instead of thrown,
 * so binds can be chained and the result checked at Step or Run. Cached hands out rewound
 * statements and notes them as used, and Commit or ReleaseCached rewinds those again so that no
 * read snapshot lingers.
 */
#include "reference_server/database.h"

#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace refserver {

namespace {

constexpr auto kBusyPoll = std::chrono::microseconds(200);
constexpr int kBusyPolls = 25000;  // 5 s

// Retries a locked database every 200 us instead of SQLite's coarse sleeps of up to 100 ms.
int WaitBriefly(void*, int attempts) {
  // Returning 0 makes SQLite give up, and the waiting call ends with SQLITE_BUSY; 1 makes it try
  // the lock again.
  if (attempts >= kBusyPolls) return 0;
  std::this_thread::sleep_for(kBusyPoll);
  return 1;
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (db_ == nullptr) return;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    std::cerr << "sqlite prepare failed: " << sqlite3_errmsg(db_) << "\n";
    stmt_ = nullptr;
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound.
  if (stmt_ != nullptr)
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_ != nullptr) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (stmt_ != nullptr) sqlite3_bind_null(stmt_, index);
  return *this;
}

bool Statement::Step() {
  // After a failure this stays false until Reset. False alone does not tell the end from an error;
  // Run does.
  if (stmt_ == nullptr || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    std::cerr << "sqlite step failed: " << sqlite3_errmsg(db_) << "\n";
  }
  return false;
}

bool Statement::Run() {
  // Remaining rows are stepped over and dropped. SQLite restarts a statement stepped again after
  // its end, so Run on a finished INSERT would insert once more.
  while (Step()) {
  }
  return stmt_ != nullptr && !failed_;
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (text == nullptr) return {};
  // Taking the length from SQLite keeps text with embedded zero bytes whole.
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void Statement::Reset() {
  if (stmt_ == nullptr) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps old bindings; clearing them makes a parameter not bound again read as
  // NULL.
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

Database::~Database() {
  // The statements must be finalized first, because sqlite3_close refuses to close a connection
  // that still has some.
  cache_.clear();
  sqlite3_close(db_);
}

Statement& Database::Cached(const std::string& sql) {
  auto& slot = cache_[sql];
  if (!slot || !slot->Ok())
    slot = std::make_unique<Statement>(db_, sql);
  else
    slot->Reset();
  used_.push_back(slot.get());
  return *slot;
}

void Database::ReleaseCached() {
  for (Statement* statement : used_) statement->Reset();
  used_.clear();
}

std::optional<std::string> Database::Open(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    // SQLite usually hands back a handle even when opening fails, so it is closed here, after its
    // error text has been copied.
    sqlite3_close(db_);
    db_ = nullptr;
    return error;
  }
  sqlite3_busy_handler(db_, WaitBriefly, nullptr);
  return std::nullopt;
}

bool Database::Commit() {
  ReleaseCached();
  return Exec("COMMIT");
}

void Database::OnWalCommit(int (*onCommit)(void*, sqlite3*, const char*, int), void* context) {
  // SQLite's automatic checkpoints use this same single hook, so setting it turns them off and
  // leaves the work to Checkpoint.
  sqlite3_wal_hook(db_, onCommit, context);
}

int Database::Checkpoint(bool restart) {
  int logPages = 0;
  int copied = 0;
  int rc = sqlite3_wal_checkpoint_v2(
      db_, nullptr, restart ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
  // SQLITE_BUSY is no error here: other connections kept part of the log from being copied, and a
  // later call can go on.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) return -1;
  return logPages;
}

bool Database::Exec(std::string_view sql) {
  char* error = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::cerr << "sqlite exec failed: " << (error != nullptr ? error : "?") << "\n";
    sqlite3_free(error);
    return false;
  }
  return true;
}

int64_t Database::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
  return sqlite3_changes(db_);
}

std::string Database::LastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
}

}  // namespace refserver
