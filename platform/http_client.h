#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "platform/http_request.h"
#include "platform/http_response.h"

namespace platform {

class HttpClient;
struct HttpTransfer;

// Settings shared by every request of a client.
struct HttpClientOptions {
  // A file of trusted certificates (PEM); empty uses the system store.
  std::string caFile;
  // How an awaiting coroutine is suspended: a scheduler that resumes its own tasks installs a function
  // that hands it `isDone` to poll. Unset, the coroutine is resumed directly from Poll().
  std::function<void(std::function<bool()> isDone)> suspendAwaiter;
};

// A request in flight or ended. Dropping the last handle of an unfinished request aborts it, so a task
// that is stopped while it waits takes its request down with it.
class HttpOperation {
 public:
  HttpOperation() = default;
  explicit HttpOperation(std::shared_ptr<HttpTransfer> transfer);
  HttpOperation(HttpOperation&&) noexcept = default;
  HttpOperation& operator=(HttpOperation&& other) noexcept;
  HttpOperation(const HttpOperation&) = delete;
  HttpOperation& operator=(const HttpOperation&) = delete;
  ~HttpOperation();

  // The request was started (false for a default handle).
  bool Valid() const { return transfer_ != nullptr; }
  // The transfer has ended.
  bool IsDone() const;
  // The reply; its `result` is InProgress until the transfer ends.
  const HttpResponse& Response() const;
  // Aborts an unfinished transfer; no callback runs and the result stays InProgress.
  void Abort();

  // Awaiting: the coroutine resumes once the transfer has ended (see HttpClientOptions::suspendAwaiter).
  bool await_ready() const { return IsDone(); }
  void await_suspend(std::coroutine_handle<> waiter);
  HttpResponse await_resume() const { return Response(); }

 private:
  std::shared_ptr<HttpTransfer> transfer_;
};

// Receives the reply of a request that ended (never for an aborted one).
using HttpCallback = std::function<void(const HttpResponse&)>;

// An HTTP client over non-blocking transfers, stepped by Poll() once a frame from the main loop.
// Callbacks and awaiting coroutines resume inside Poll(), on the caller's thread.
class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; the handle follows it and can be awaited.
  HttpOperation Send(HttpRequest request);
  // Starts a request whose reply goes to `onDone`; the client keeps it alive until it ends.
  void Send(HttpRequest request, HttpCallback onDone);

  // Moves every transfer on without blocking and finishes those that ended.
  void Poll();
  // Waits up to `milliseconds` for network activity, then polls (for loops with nothing else to do).
  void WaitAndPoll(int milliseconds);
  // Number of transfers not yet ended.
  int Pending() const;
  // Replaces the shared settings for requests started from now on.
  void SetOptions(HttpClientOptions options);
  const HttpClientOptions& Options() const { return options_; }

 private:
  friend class HttpOperation;
  struct Impl;
  void Start(const std::shared_ptr<HttpTransfer>& transfer);
  void Remove(HttpTransfer& transfer);

  HttpClientOptions options_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
