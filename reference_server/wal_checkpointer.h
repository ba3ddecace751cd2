#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "reference_server/database.h"

namespace refserver {

// Keeps a database's write-ahead log small from a thread and connection of its own, so that no request
// pays for a whole checkpoint. Whenever the log passes kWakePages it copies the log into the database
// without blocking the writer; then, taking the writer's turn only for the frames committed meanwhile, it
// finishes the copy and truncates the log. (A log under steady writes is never fully copied by passive
// checkpoints alone, and then grows without bound.)
class WalCheckpointer {
 public:
  // Pages of log (4 KiB each) that wake the checkpointer.
  static constexpr int kWakePages = 1024;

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
  int pages_ = 0;
  bool stop_ = false;
};

}  // namespace refserver
