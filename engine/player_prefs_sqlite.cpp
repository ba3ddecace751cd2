// The preferences store: an in-memory map that is the truth, flushed to a SQLite table on Save().
#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#include "engine/player_prefs.h"
#include "platform/log.h"

namespace engine {
namespace {

// These numbers are stored in the type column, so renumbering or reusing one would make existing
// files load wrongly.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

// Owns a prepared statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Reset(); }
  // Finalizing null does nothing and the pointer is cleared afterwards, so Close() can reset a
  // statement early and the destructor can run this again.
  void Reset() {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

// Runs SQL whose result rows are not needed. The message is copied before it is freed with
// sqlite3_free; when SQLite supplies none, the text comes from the result code.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    if (error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Compiles into out, which must be empty: a statement already held there would be overwritten
// without being finalized.
bool Prepare(sqlite3* db, const char* sql, Statement& out, std::string* error) {
  int rc = sqlite3_prepare_v2(db, sql, -1, &out.stmt, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

std::string TimestampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 8 digits, a dash and 6 digits for a four-digit year: 15 characters plus the
  // terminator.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Moves a bad store file (and any journal beside it) to "<file>.corrupt-<timestamp>"; returns the new name.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string base = path + ".corrupt-" + TimestampNow();
  std::string target = base;
  std::error_code ec;
  // Two moves within one second produce the same base name, so a taken name gets "-1", then "-2"
  // and so on.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    platform::Logf("Preferences store {}: cannot move aside ({}); removing it", path, ec.message());
    fs::remove(path, ec);
  }
  // SQLite ties these files to the database by name. A journal left behind could be applied to the
  // fresh store created at the same path.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string side = path + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  return target;
}

class SqlitePlayerPrefs final : public PlayerPrefs {
 public:
  explicit SqlitePlayerPrefs(std::string path) : path_(std::move(path)) {}

  // Pending changes are written while the connection still exists. After an explicit Close(), db_
  // is null and Save() returns at once.
  ~SqlitePlayerPrefs() override {
    Save();
    Close();
  }

  // Opens the file and loads it; false (with the reason) when the file is not a valid store.
  bool OpenFile(std::string* error) {
    invalid_ = false;
    if (OpenAndLoad(error)) return true;
    // The code has to be read before Close() drops the connection. The mask reduces an extended
    // code to its primary one: 267 (SQLITE_CORRUPT_VTAB) & 0xff = 11 (SQLITE_CORRUPT). A content
    // check may have set invalid_ already, and that verdict is kept.
    int code = db_ ? (sqlite3_errcode(db_) & 0xff) : 0;
    invalid_ = invalid_ || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return false;
  }

  // After a failed OpenFile: true when the file is not a store (as opposed to busy or unreadable).
  bool FileInvalid() const { return invalid_; }

  // The order matters: the file is checked before its schema is read, and the statements are
  // compiled after EnsureSchema() because they need the prefs table. On failure the connection
  // stays open so OpenFile() can read its error code; the caller then has to Close() it.
  bool OpenAndLoad(std::string* error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return false;
    }
    // Waits up to 2000 ms for another connection's lock instead of failing at once. It is set
    // before the first SQL so that loading is covered as well as saving.
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", error)) return false;
    std::string check;
    if (!QuickCheck(&check)) {
      *error = check;
      return false;
    }
    if (!EnsureSchema(error)) return false;
    if (!Prepare(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert_, error) ||
        !Prepare(db_, "DELETE FROM prefs WHERE key = ?1", erase_, error) ||
        !Prepare(db_, "DELETE FROM prefs", eraseAll_, error))
      return false;
    return Load(error);
  }

  // Drops the connection after a failed open, so the file can be moved aside.
  void Close() {
    // Statements are finalized first because sqlite3_close refuses a connection that still has
    // open ones. A failed open can also leave a handle to close, so db_ is tested rather than
    // assumed null.
    upsert_.Reset();
    erase_.Reset();
    eraseAll_.Reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
  }

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }

  int GetInt(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    // Types are not converted: a key holding the float 3.0 gives the fallback here, not 3.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
  }

  float GetFloat(const std::string& key, float fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
  }

  std::string GetString(const std::string& key, const std::string& fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
  }

  void Write(const std::string& key, Value value) override { Set(key, std::move(value)); }

  void Erase(const std::string& key) override {
    // Removing an absent key leaves nothing to save. A removed key is remembered in dirty_ but
    // missing from values_, which Save() turns into a DELETE.
    if (values_.erase(key)) dirty_.insert(key);
  }

  void EraseAll() override {
    values_.clear();
    // The full delete covers earlier changes to single keys. Keys set afterwards enter dirty_
    // again and are written after it.
    dirty_.clear();
    clearAll_ = true;
  }

  void Save() override {
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    std::string error;
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here, before a row
    // has been changed.
    if (!Exec(db_, "BEGIN IMMEDIATE", &error)) {
      platform::Logf("Preferences store {}: save failed: {}", path_, error);
      return;
    }
    bool ok = true;
    // The full delete has to precede the row writes. After DeleteAll() and SetInt("coins", 5), the
    // table is emptied and then coins is inserted; the reverse order would lose it.
    if (clearAll_) ok = Step(eraseAll_.stmt, &error);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
      auto found = values_.find(*it);
      // The map decides the operation: a missing key is deleted, a present one is upserted. The
      // extra error argument selects the private overloads that touch the database, not the
      // overrides that change the map.
      ok = found == values_.end() ? Erase(*it, &error) : Write(found->first, found->second, &error);
    }
    if (ok) ok = Exec(db_, "COMMIT", &error);
    if (!ok) {
      std::string ignored;
      Exec(db_, "ROLLBACK", &ignored);
      platform::Logf("Preferences store {}: save failed: {}", path_, error);
      return;  // The changes stay pending for the next save.
    }
    dirty_.clear();
    clearAll_ = false;
  }

  std::vector<std::pair<std::string, Value>> All() const override { return {values_.begin(), values_.end()}; }

 private:
  void Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
  }

  bool QuickCheck(std::string* error) {
    Statement check;
    if (!Prepare(db_, "PRAGMA quick_check", check, error)) return false;
    int rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) {
      *error = sqlite3_errmsg(db_);
      return false;
    }
    const unsigned char* text = sqlite3_column_text(check.stmt, 0);
    std::string result = text ? reinterpret_cast<const char*>(text) : "";
    // The query itself succeeds on a damaged file and reports the damage as text, so the error
    // code would not reveal it; invalid_ is set by hand. The first row is enough, as a sound file
    // yields "ok" there.
    if (result != "ok") {
      *error = "integrity check: " + result;
      invalid_ = true;
      return false;
    }
    return true;
  }

  // Creates the table in an empty file; a file holding anything else is not a store.
  bool EnsureSchema(std::string* error) {
    Statement tables;
    if (!Prepare(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", tables, error)) return false;
    bool hasPrefs = false;
    int others = 0;
    int rc;
    // Other tables matter only when prefs is missing: prefs plus one more is accepted, that other
    // table alone is rejected, and a file without tables gets a new prefs.
    while ((rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables.stmt, 0));
      if (name == "prefs")
        hasPrefs = true;
      else
        ++others;
    }
    if (rc != SQLITE_DONE) {
      *error = sqlite3_errmsg(db_);
      return false;
    }
    if (!hasPrefs) {
      if (others > 0) {
        *error = "wrong schema: no prefs table";
        invalid_ = true;
        return false;
      }
      // The value column has no declared type, so each row keeps the storage class it was bound
      // with, which Load() checks. It also allows NULL, which represents a NaN float.
      return Exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                  error);
    }
    Statement columns;
    if (!Prepare(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns, error))
      return false;
    std::vector<std::string> names;
    while (sqlite3_step(columns.stmt) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0)));
    // Names and order must match exactly. Adding a column to the table would make existing files
    // count as invalid, and Open() would move them aside.
    if (names != std::vector<std::string>{"key", "type", "value"}) {
      *error = "wrong schema: unexpected prefs columns";
      invalid_ = true;
      return false;
    }
    return true;
  }

  // Fills values_ directly and leaves dirty_ alone, so a freshly loaded store has nothing to save.
  // A row whose type tag and storage class disagree is logged and skipped but remains in the file.
  bool Load(std::string* error) {
    Statement rows;
    if (!Prepare(db_, "SELECT key, type, value FROM prefs", rows, error)) return false;
    int rc;
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
      const unsigned char* keyText = sqlite3_column_text(rows.stmt, 0);
      if (!keyText) continue;
      // The byte count is taken after the text call, so it matches the UTF-8 form, and a key with
      // an embedded zero byte keeps its full length.
      std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(rows.stmt, 0));
      int type = sqlite3_column_int(rows.stmt, 1);
      int storage = sqlite3_column_type(rows.stmt, 2);
      if (type == kInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(rows.stmt, 2);
        // A stored 3000000000 exceeds the int maximum of 2147483647, so it is skipped as malformed
        // rather than wrapped to another number.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          values_[key] = static_cast<int>(v);
          continue;
        }
      } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // Saving widened the float to a double, which is exact, so narrowing it again returns the
        // same float.
        values_[key] = static_cast<float>(sqlite3_column_double(rows.stmt, 2));
        continue;
      } else if (type == kFloat && storage == SQLITE_NULL) {
        values_[key] = std::numeric_limits<float>::quiet_NaN();
        continue;
      } else if (type == kString && storage == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(rows.stmt, 2);
        values_[key] = std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(rows.stmt, 2));
        continue;
      }
      platform::Logf("Preferences store {}: skipping malformed entry \"{}\"", path_, key);
    }
    if (rc != SQLITE_DONE) {
      *error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  bool Step(sqlite3_stmt* stmt, std::string* error) {
    int rc = sqlite3_step(stmt);
    // Done even after a failed step, so the shared statement is ready for new bindings and holds
    // no old key or value.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
      *error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  bool Erase(const std::string& key, std::string* error) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on how long the
    // string lives.
    sqlite3_bind_text(erase_.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Step(erase_.stmt, error);
  }

  bool Write(const std::string& key, const Value& value, std::string* error) {
    sqlite3_stmt* s = upsert_.stmt;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(s, 2, kFloat);
      // SQLite stores NaN as NULL; a NULL float reads back as NaN.
      if (std::isnan(*f))
        sqlite3_bind_null(s, 3);
      else
        sqlite3_bind_double(s, 3, *f);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_int(s, 2, kString);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return Step(s, error);
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  Statement upsert_, erase_, eraseAll_;
  std::map<std::string, Value> values_;
  // Keys changed since the last successful save. Setting one key a hundred times still costs one
  // row write, with its latest value.
  std::set<std::string> dirty_;
  bool clearAll_ = false;
  bool invalid_ = false;
};

// The store of an empty path: the same map, never written anywhere.
class MemoryPlayerPrefs final : public PlayerPrefs {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  int GetInt(const std::string& key, int fallback) const override { return Get<int>(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const override { return Get<float>(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return Get<std::string>(key, fallback);
  }
  void Write(const std::string& key, Value value) override { values_[key] = std::move(value); }
  void Erase(const std::string& key) override { values_.erase(key); }
  void EraseAll() override { values_.clear(); }
  void Save() override {}
  std::vector<std::pair<std::string, Value>> All() const override { return {values_.begin(), values_.end()}; }

 private:
  // Follows the same rule as the SQLite store: an absent key or a value of another type gives the
  // fallback.
  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return fallback;
    return std::get<T>(it->second);
  }

  std::map<std::string, Value> values_;
};

}  // namespace

// The value is stored before the event is raised, so a listener that reads the key gets the new
// value. Setting an equal value raises the event too.
void PlayerPrefs::SetInt(const std::string& key, int value) {
  Write(key, value);
  OnChanged.Invoke(key);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Write(key, value);
  OnChanged.Invoke(key);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
  OnChanged.Invoke(key);
}

// Listeners are told even when the key did not exist.
void PlayerPrefs::DeleteKey(const std::string& key) {
  Erase(key);
  OnChanged.Invoke(key);
}

void PlayerPrefs::DeleteAll() {
  EraseAll();
  OnChanged.Invoke(std::string());
}

// Tries the file, then a fresh file if the old one proved invalid, then a memory store, so callers
// get a usable store on each path. With the memory fallback, changes last only as long as the
// object.
std::unique_ptr<PlayerPrefs> PlayerPrefs::Open(const std::string& path) {
  if (path.empty()) return std::make_unique<MemoryPlayerPrefs>();
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // The result in ec is not checked: if the folder cannot be made, opening the file fails and the
  // memory fallback applies. A bare file name has an empty parent and needs no folder.
  if (!parent.empty()) fs::create_directories(parent, ec);

  auto store = std::make_unique<SqlitePlayerPrefs>(path);
  std::string error;
  if (store->OpenFile(&error)) return store;
  bool invalid = store->FileInvalid();
  store->Close();
  // A store that is busy or unreadable is left alone: moving it aside would lose a good file.
  if (!invalid || !fs::exists(path, ec)) {
    platform::Logf("Preferences store {} cannot be opened ({}); using a store in memory", path, error);
    return std::make_unique<MemoryPlayerPrefs>();
  }
  std::string moved = MoveAside(path);
  platform::Logf("Preferences store {} is not valid ({}); moved it aside to {} and started a fresh store",
                 path, error, moved);
  // The second attempt is the last: a fresh store that fails to open is not moved aside again.
  store = std::make_unique<SqlitePlayerPrefs>(path);
  if (store->OpenFile(&error)) return store;
  store->Close();
  platform::Logf("Preferences store {} cannot be created ({}); using a store in memory", path, error);
  return std::make_unique<MemoryPlayerPrefs>();
}

}  // namespace engine
