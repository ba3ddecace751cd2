#include "reference_server/wal_checkpointer.h"

#include <chrono>

namespace refserver {

WalCheckpointer::~WalCheckpointer() {
  Stop();
}

std::optional<std::string> WalCheckpointer::Start(const std::string& path, Database& writer,
                                                  std::mutex& writerTurn) {
  writerTurn_ = &writerTurn;
  if (auto error = db_.Open(path)) return error;
  // Reading the journal mode makes the connection see the log (a connection that has read nothing reports
  // none).
  if (!db_.Exec("PRAGMA journal_mode=WAL; PRAGMA journal_size_limit=4194304"))
    return "cannot set up the checkpointer: " + db_.LastError();
  writer.OnWalCommit(&WalCheckpointer::OnCommit, this);
  thread_ = std::thread([this] { Loop(); });
  return std::nullopt;
}

void WalCheckpointer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  db_.Checkpoint(true);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  auto* checkpointer = static_cast<WalCheckpointer*>(self);
  std::lock_guard lock(checkpointer->mutex_);
  bool wasBelow = checkpointer->pages_ < kWakePages;
  checkpointer->pages_ = pages;
  if (wasBelow && pages >= kWakePages) checkpointer->wake_.notify_one();
  return 0;  // SQLITE_OK
}

void WalCheckpointer::Loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || pages_ >= kWakePages; });
    if (stop_ || pages_ < kWakePages) continue;
    lock.unlock();
    db_.Checkpoint(false);
    {
      std::lock_guard turn(*writerTurn_);
      db_.Checkpoint(true);
    }
    lock.lock();
    pages_ = 0;
  }
}

}  // namespace refserver
