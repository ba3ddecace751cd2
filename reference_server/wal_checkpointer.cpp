#include "reference_server/wal_checkpointer.h"

#include <algorithm>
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
  bool wasWaiting = checkpointer->pages_ < checkpointer->nextWake_;
  checkpointer->pages_ = pages;
  if (wasWaiting && pages >= checkpointer->nextWake_) checkpointer->wake_.notify_one();
  return 0;  // SQLITE_OK
}

void WalCheckpointer::Loop() {
  std::unique_lock lock(mutex_);
  int idleSeen = -1;  // the log's size when the last quiet second began
  while (!stop_) {
    bool woken =
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || pages_ >= nextWake_; });
    if (stop_) break;
    bool truncate = false;
    if (!woken) {
      // A second without growth: the writer is idle, so the log is emptied at no one's cost.
      truncate = pages_ > 0 && pages_ == idleSeen;
      idleSeen = pages_;
      if (!truncate) continue;
    }
    lock.unlock();
    int pages = truncate ? kTruncatePages : db_.Checkpoint(false);
    if (pages >= kTruncatePages) {
      std::lock_guard turn(*writerTurn_);
      pages = db_.Checkpoint(true);
    }
    lock.lock();
    if (pages == 0) pages_ = 0;
    nextWake_ = std::max(pages, 0) + kWakePages;
    idleSeen = -1;
  }
}

}  // namespace refserver
