#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "reference_server/database.h"

namespace refserver {

// Keeps a database's write-ahead log small from a thread and connection of its own, so that no request
// pays for a whole checkpoint. Each time the log grows by kWakePages it copies the log into the database
// without blocking the writer. A log under steady writes is never fully copied that way (new frames keep
// coming), so it would grow without bound: once it passes kTruncatePages, the checkpointer takes the
// writer's turn just to copy the frames committed meanwhile and truncate the log, which holds writes
// back for about one sync of the database file. A log that has not grown for a second is truncated too.
class WalCheckpointer {
 public:
  // Pages of log (4 KiB each) that wake the checkpointer.
  static constexpr int kWakePages = 1024;
  // Pages of log beyond which it is truncated.
  static constexpr int kTruncatePages = 4096;

  WalCheckpointer() = default;
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Opens its own connection to the database at `path` and starts watching the writer's commits; the
  // writer's connection is used only by a thread holding `writerTurn`.
  std::optional<std::string> Start(const std::string& path, Database& writer, std::mutex& writerTurn);
  // Checkpoints what is left, truncates the log and stops the thread.
  void Stop();

 private:
  static int OnCommit(void* self, sqlite3*, const char*, int pages);
  void Loop();

  Database db_;
  std::mutex* writerTurn_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int pages_ = 0;              // of the log after the last commit
  int nextWake_ = kWakePages;  // the log size that wakes the checkpointer next
  bool stop_ = false;
};

}  // namespace refserver
