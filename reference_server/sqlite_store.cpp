/*
 * Opens and closes the server's database: the lock file first, then the writing connection, the
 * readers and the checkpointer, where the first failure ends the opening with its text.
 */
#include "reference_server/sqlite_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace refserver {

namespace {

constexpr std::string_view kPragmas = R"sql(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
PRAGMA foreign_keys=ON;
PRAGMA journal_size_limit=4194304;
)sql";

}  // namespace

SqliteStore::~SqliteStore() {
  // Stopped before the lock file is released, so the last checkpoint still runs under the lock.
  checkpointer_.Stop();
  if (lockFd_ >= 0) close(lockFd_);
}

std::optional<std::string> SqliteStore::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  // SQLite's own locks are per statement; the lock file keeps a second server off the same database.
  std::string lockPath = path + ".lock";
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return "cannot create " + lockPath;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return "another rebus-server is using it";
  if (auto error = db_.Open(path)) return error;
  if (!db_.Exec(kPragmas)) return "cannot set it up: " + db_.LastError();
  for (Reader& reader : readers_) {
    if (auto error = reader.db.Open(path)) return error;
    // SQLite keeps this setting per connection, so the one in kPragmas does not reach the readers.
    if (!reader.db.Exec("PRAGMA foreign_keys=ON")) return "cannot set it up: " + reader.db.LastError();
  }
  return checkpointer_.Start(path, db_, mutex_);
}

}  // namespace refserver
