#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "reference_server/database.h"
#include "reference_server/wal_checkpointer.h"

namespace refserver {

// The server's SQLite file: held by one server at a time (a lock file beside it), written through one
// connection that threads take turns on, read through a few more that work side by side with it, with the
// write-ahead log checkpointed off the request path.
class SqliteStore {
 public:
  SqliteStore() = default;
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Opens (creating) the database; an error text on failure, also when another server holds it.
  std::optional<std::string> Open(const std::string& path);
  // Runs `work` with the connection, one thread at a time; cached statements are rewound afterwards.
  template <typename Work>
  auto With(Work&& work) {
    std::lock_guard lock(mutex_);
    CachedScope scope(db_);
    return work(db_);
  }
  // Runs read-only `work` with one of the reading connections (it sees every committed write).
  template <typename Work>
  auto Read(Work&& work) {
    Reader& reader = readers_[nextReader_.fetch_add(1, std::memory_order_relaxed) % readers_.size()];
    std::lock_guard lock(reader.mutex);
    CachedScope scope(reader.db);
    return work(reader.db);
  }
  // Runs `work` inside a transaction that is committed when it returns true and rolled back otherwise;
  // whether it was committed.
  template <typename Work>
  bool Transaction(Work&& work) {
    return With([&](Database& db) {
      if (!db.Exec("BEGIN IMMEDIATE")) return false;
      if (work(db) && db.Commit()) return true;
      db.ReleaseCached();
      db.Exec("ROLLBACK");
      return false;
    });
  }

 private:
  struct Reader {
    std::mutex mutex;
    Database db;
  };

  std::mutex mutex_;
  Database db_;
  std::array<Reader, 8> readers_;
  std::atomic<unsigned> nextReader_{0};
  WalCheckpointer checkpointer_;
  int lockFd_ = -1;
};

}  // namespace refserver
