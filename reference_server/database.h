#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace refserver {

// One prepared SQLite statement; values are bound by position (from 1), never spliced into the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True when the SQL text compiled.
  bool Ok() const { return stmt_ != nullptr; }
  // Binds a text value.
  Statement& Bind(int index, std::string_view value);
  // Binds an integer value.
  Statement& Bind(int index, int64_t value);
  // Binds SQL NULL.
  Statement& BindNull(int index);
  // Steps once: true while a row is available.
  bool Step();
  // Runs the statement to its end; false on an SQLite error.
  bool Run();
  // Column of the current row as integer.
  int64_t Int(int column) const;
  // Column of the current row as text (empty for NULL).
  std::string Text(int column) const;
  // Whether the column of the current row is NULL.
  bool IsNull(int column) const;
  // Rewinds the statement so it can run again with new bindings.
  void Reset();

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

// An open SQLite database file. Not thread-safe: callers serialise access.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (and creates) the file; an error text on failure. Waits for locks held by the server's other
  // connections by polling briefly (up to 5 s in all).
  std::optional<std::string> Open(const std::string& path);
  // Runs SQL text without parameters (schema, pragmas, transactions); false on error.
  bool Exec(std::string_view sql);
  // Rewinds the cached statements, then commits the open transaction; false on error. A statement left
  // open at COMMIT keeps a read snapshot and stops the write-ahead log from being checkpointed.
  bool Commit();
  // Calls `onCommit` with the write-ahead log's size in pages after every commit (from the writing thread).
  void OnWalCommit(int (*onCommit)(void*, sqlite3*, const char*, int), void* context);
  // Copies what it can of the write-ahead log into the database without blocking writers; with `restart`,
  // also waits for the log to be fully copied so the next write starts it afresh. The log's size in
  // pages afterwards, or -1 on error.
  int Checkpoint(bool restart);
  // Prepares a statement.
  Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
  // A statement prepared once and kept, rewound and with its bindings cleared; valid until the next call
  // with the same SQL text.
  Statement& Cached(const std::string& sql);
  // Rewinds every cached statement used since the last call, ending their read transactions.
  void ReleaseCached();
  // The raw handle.
  sqlite3* Handle() const { return db_; }
  // Row id of the last insert.
  int64_t LastInsertId() const;
  // Rows changed by the last statement.
  int Changes() const;
  // The last error text.
  std::string LastError() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
  std::vector<Statement*> used_;
  sqlite3* db_ = nullptr;
};

// Releases a database's cached statements when the scope ends.
class CachedScope {
 public:
  explicit CachedScope(Database& db) : db_(db) {}
  ~CachedScope() { db_.ReleaseCached(); }
  CachedScope(const CachedScope&) = delete;
  CachedScope& operator=(const CachedScope&) = delete;

 private:
  Database& db_;
};

}  // namespace refserver
