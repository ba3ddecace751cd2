#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "reference_server/connection.h"

struct ssl_ctx_st;

namespace refserver {

// The limits the connection layer holds every client to.
struct FrontLimits {
  std::chrono::milliseconds idle{5000};          // a connection between requests, before its first byte
  std::chrono::milliseconds head{10000};         // request line and headers as a whole, from the first byte
  std::chrono::milliseconds body{10000};         // the body, from the end of the head ...
  std::chrono::milliseconds bodyPer64KiB{1000};  // ... plus this much for every 64 KiB of it
  std::chrono::milliseconds write{10000};        // each wait for a full socket to take more
  size_t maxHeadBytes = 64 * 1024;               // request line and headers (431 beyond)
  size_t maxBufferedBody = 64 * 1024;            // bodies up to this size arrive before a worker is taken
  size_t maxBodyBytes = 1024 * 1024;             // bodies of ordinary requests (413 beyond)
  size_t maxUploadBytes = 8 * 1024 * 1024;       // bodies of requests to `uploadPaths`
  std::vector<std::string> uploadPaths;          // paths that take uploads
  int maxConnectionsPerAddress = 128;            // open connections of one client address (IPv6: one /64)
  int maxConnections = 4096;                     // open connections in all
  int maxUploadsPerAddress = 4;                  // requests with bodies over `maxBufferedBody` served at once
  int maxRequestsPerConnection = 1000;
  int threads = 64;                      // workers; each serves one request at a time
  std::chrono::milliseconds latency{0};  // every reply held back this long
};

// An HTTP server of the library whose request handling is driven by the connection layer.
class RoutedServer : public httplib::Server {
 public:
  // Reads one request from the stream, routes it and writes the reply; false when the connection must go.
  bool Serve(httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
    return process_request(stream, closeConnection, connectionClosed, nullptr);
  }
};

// The connection layer in front of the HTTP library: its own accept loop and event loop read each request
// head (and small bodies) without holding a worker, enforce the limits above, drop idle connections, and
// hand complete requests to a pool of workers that run the library's request handling.
class HttpFront {
 public:
  // Called for a request that the layer refuses itself (method and target when known).
  using RefusalLog = std::function<void(const std::string& method, const std::string& target, int status)>;

  HttpFront(RoutedServer& routes, FrontLimits limits, ssl_ctx_st* tls, RefusalLog refusalLog);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds and listens (port 0 picks a free one); an error text on failure.
  std::optional<std::string> Bind(const std::string& host, int port);
  // The bound port.
  int Port() const { return port_; }
  // Serves until Stop; false when it could not run.
  bool Run();
  // Makes Run return once the requests in service are answered (any thread).
  void Stop();

 private:
  enum class Step { Wait, Dispatch, Drain };

  void AcceptAll();
  void HandleEvent(Connection* conn, uint32_t events);
  Step Advance(Connection& conn, uint32_t& waitEvents);
  void Refuse(Connection& conn, int status, const std::string& message);
  void Drain(Connection& conn);
  void Park(Connection& conn, uint32_t events);
  void Dispatch(Connection& conn);
  void CloseConnection(Connection* conn);
  void Sweep();
  void WorkerLoop();
  void Serve(Connection& conn);

  RoutedServer& routes_;
  FrontLimits limits_;
  ssl_ctx_st* tls_;
  RefusalLog refusalLog_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  SteadyClock::time_point acceptPausedUntil_{};

  std::mutex mutex_;  // guards the connections and the counts per address
  std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
  std::unordered_map<std::string, int> perAddress_;
  std::unordered_map<std::string, int> uploads_;

  std::mutex readyMutex_;  // guards the requests waiting for a worker
  std::deque<Connection*> ready_;
  std::condition_variable readyChanged_;
  std::vector<std::thread> workers_;
};

}  // namespace refserver
