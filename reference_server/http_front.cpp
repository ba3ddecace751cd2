/*
 * Accepts TCP connections, reads requests from them without blocking and passes complete ones to
 * worker threads that produce the replies. Bind comes first, then Run, which drives the epoll loop
 * on its own thread until Stop. A connection belongs either to the loop or to one worker: Dispatch
 * hands it over through the ready queue, and Park gives it back by arming a one-shot event.
 * Advance decides for both sides whether to wait, serve or refuse. The connection table and the
 * per-address counts are shared under mutex_, and Sweep closes parked connections whose deadline
 * has passed.
 */
#include "reference_server/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "reference_server/connection_stream.h"
#include "reference_server/error_reply.h"

namespace refserver {

namespace {

constexpr int kListenBacklog = 512;
// Also the longest epoll_wait sleep, so a deadline is noticed at most about this much late when
// the loop is otherwise quiet.
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// Accepting resumes at the first sweep after this time, so the real pause can be somewhat longer.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// A refused client that is still sending gets this long, and this many bytes, to finish before the close
// (closing with its bytes unread would reset the connection and lose the reply).
constexpr auto kDrainTime = std::chrono::seconds(2);
constexpr size_t kDrainBytes = 16 * 1024 * 1024;

// Statuses after which the rest of the connection's bytes cannot be trusted to start a request.
bool EndsTheConnection(int status) {
  // Asked only about replies the routes wrote; refusals made in Advance lead to draining through
  // Step::Drain.
  return status == 400 || status == 408 || status == 411 || status == 413 || status == 414 || status == 431;
}

// The client's address as text, and the key its connections are counted under.
void DescribePeer(const sockaddr_storage& peer, Connection& conn) {
  // Large enough for the longest IPv6 text and its terminator, so it serves for IPv4 as well.
  char text[INET6_ADDRSTRLEN] = {};
  if (peer.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(peer);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    conn.port = ntohs(v4.sin_port);
    conn.address = conn.addressKey = text;
    return;
  }
  const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
  conn.port = ntohs(v6.sin6_port);
  inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
  conn.address = text;
  // A dual-stack socket reports IPv4 clients as mapped IPv6 addresses. The last four of the
  // sixteen bytes hold the IPv4 address; taking them out gives such a client the same key as on a
  // plain IPv4 socket. Without this, all mapped clients would share one /64 key and one connection
  // limit.
  if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
    in_addr v4{};
    std::memcpy(&v4, v6.sin6_addr.s6_addr + 12, 4);
    inet_ntop(AF_INET, &v4, text, sizeof text);
    conn.address = conn.addressKey = text;
    return;
  }
  // One IPv6 subscriber usually holds a whole /64.
  in6_addr network = v6.sin6_addr;
  // Clears the host half for the key only; conn.address keeps the full address.
  std::memset(network.s6_addr + 8, 0, 8);
  inet_ntop(AF_INET6, &network, text, sizeof text);
  conn.addressKey = std::string(text) + "/64";
}

// Builds the reply by hand because refusals bypass the routes. It announces the close, so a caller
// must end the connection after sending it.
std::string ErrorResponse(int status, const std::string& message) {
  std::string body = ErrorRecordText(StatusTitle(status), message);
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(StatusTitle(status)) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// A null `tls` means plain HTTP. The routes take the idle limit in whole seconds, so a limit of
// 500 ms, which would truncate to 0, is raised to 1.
HttpFront::HttpFront(RoutedServer& routes, FrontLimits limits, ssl_ctx_st* tls, RefusalLog refusalLog)
    : routes_(routes), limits_(std::move(limits)), tls_(tls), refusalLog_(std::move(refusalLog)) {
  routes_.set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count()));
  routes_.set_keep_alive_max_count(static_cast<size_t>(limits_.maxRequestsPerConnection));
}

// Does not join the workers; Run does that before it returns, so Run must have ended before the
// object is destroyed.
HttpFront::~HttpFront() {
  for (auto& [raw, conn] : connections_) CloseSocket(*conn);
  if (listenFd_ >= 0) close(listenFd_);
  if (epollFd_ >= 0) close(epollFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

// Tries the resolved addresses in order and keeps the first that can be bound and listened on,
// IPv4 or IPv6. Returns an error text on failure and nothing on success.
std::optional<std::string> HttpFront::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
    return "cannot resolve " + host;
  std::string error = "cannot listen on " + host + ":" + service;
  for (addrinfo* at = found; at != nullptr && listenFd_ < 0; at = at->ai_next) {
    int fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, at->ai_addr, at->ai_addrlen) == 0 && listen(fd, kListenBacklog) == 0)
      listenFd_ = fd;
    else
      close(fd);
  }
  freeaddrinfo(found);
  if (listenFd_ < 0) return error;
  // Asks the socket for its port, because with port 0 the system picks one.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                      : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epollFd_ < 0 || wakeFd_ < 0) return "cannot make the event loop";
  // The addresses of the two descriptor members serve as tags, which Run tells apart from
  // Connection pointers. Neither event is one-shot, so both keep reporting while something is
  // pending.
  epoll_event listenEvent{EPOLLIN, {.ptr = &listenFd_}};
  epoll_event wakeEvent{EPOLLIN, {.ptr = &wakeFd_}};
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listenEvent);
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wakeEvent);
  return std::nullopt;
}

// Blocks the calling thread until Stop, and returns false at once when there is no listening
// socket.
bool HttpFront::Run() {
  if (listenFd_ < 0) return false;
  for (int i = 0; i < limits_.threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  epoll_event events[256];
  auto nextSweep = SteadyClock::now() + kSweepInterval;
  while (!stopping_) {
    // An interrupted wait returns -1, which skips the event loop below and goes on to the sweep
    // check.
    int count = epoll_wait(epollFd_, events, 256, static_cast<int>(kSweepInterval.count()));
    for (int i = 0; i < count; ++i) {
      void* tag = events[i].data.ptr;
      if (tag == &listenFd_) {
        AcceptAll();
      } else if (tag == &wakeFd_) {
        uint64_t ignored = 0;
        // Resets the eventfd counter; otherwise the level-triggered event would wake the loop
        // again and again.
        [[maybe_unused]] ssize_t n = read(wakeFd_, &ignored, sizeof ignored);
      } else {
        HandleEvent(static_cast<Connection*>(tag), events[i].events);
      }
    }
    // Runs after the whole batch, so no connection is freed by the sweep while an event in
    // `events` still points to it.
    if (SteadyClock::now() >= nextSweep) {
      Sweep();
      nextSweep = SteadyClock::now() + kSweepInterval;
    }
  }
  {
    // Stop sets the flag without this lock. Taking it here means a worker is either already
    // waiting and gets the notification, or has yet to test the flag and sees it set; without it,
    // a worker between test and sleep could miss the wake-up and block the join.
    std::lock_guard lock(readyMutex_);
    readyChanged_.notify_all();
  }
  // The workers must be gone before the connections they may be serving are closed and freed.
  for (auto& worker : workers_) worker.join();
  workers_.clear();
  std::lock_guard lock(mutex_);
  for (auto& [raw, conn] : connections_) CloseSocket(*conn);
  connections_.clear();
  perAddress_.clear();
  return true;
}

// The write ends epoll_wait early; without it the loop would see the flag only at its next
// timeout.
void HttpFront::Stop() {
  stopping_ = true;
  uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    ssize_t n = write(wakeFd_, &one, sizeof one);
}

// Accepts until the queue is empty, which accept4 reports as an error that falls through to the
// return.
void HttpFront::AcceptAll() {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // A client that gave up while queued must not keep those behind it from being accepted.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: stop listening for a moment rather than spin on the waiting connection.
        acceptPausedUntil_ = SteadyClock::now() + kAcceptPause;
        epoll_event paused{0, {.ptr = &listenFd_}};
        epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &paused);
      }
      return;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto conn = std::make_unique<Connection>();
    conn->fd = fd;
    DescribePeer(peer, *conn);
    conn->deadline = SteadyClock::now() + limits_.idle;
    std::unique_lock lock(mutex_);
    // Looking up a new address creates a zero entry, which is why a refusal below erases it again
    // when it is still 0.
    int& fromAddress = perAddress_[conn->addressKey];
    if (fromAddress >= limits_.maxConnectionsPerAddress ||
        static_cast<int>(connections_.size()) >= limits_.maxConnections) {
      if (fromAddress == 0) perAddress_.erase(conn->addressKey);
      // The reply and the log call need no shared state, so workers are not held up by them.
      lock.unlock();
      // Before a TLS handshake the client could not read a plain HTTP reply, so it is closed
      // without one.
      if (tls_ == nullptr)
        WriteAll(*conn, ErrorResponse(503, "Too many connections from your address; try again later"),
                 std::chrono::milliseconds(0));
      CloseSocket(*conn);
      if (refusalLog_) refusalLog_("", "", 503);
      continue;
    }
    ++fromAddress;
    if (tls_ != nullptr) {
      conn->ssl = SSL_new(tls_);
      SSL_set_fd(conn->ssl, fd);
      SSL_set_accept_state(conn->ssl);
    }
    // This pointer is both the table key and the epoll tag. Moving the unique_ptr into the table
    // leaves the object where it is, so the pointer holds until CloseConnection erases it.
    Connection* raw = conn.get();
    raw->parkedUntil = raw->deadline.time_since_epoch().count();
    raw->parked = true;
    connections_.emplace(raw, std::move(conn));
    // One-shot: after one event the descriptor stays silent until Park arms it again, so the loop
    // cannot touch a connection that a worker is serving.
    epoll_event event{EPOLLIN | EPOLLONESHOT, {.ptr = raw}};
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event);
  }
}

// Runs on the loop thread. The event bits are not needed, since errors and hang-ups show up in the
// handshake or the read.
void HttpFront::HandleEvent(Connection* conn, uint32_t) {
  {
    // Waits for a worker that is still arming the connection, and sees all it wrote.
    std::lock_guard handoff(conn->handoff);
    conn->parked = false;
  }
  if (conn->ssl != nullptr && !conn->handshakeDone) {
    // The head clock starts with the handshake, and Advance does not restart it for a connection
    // already in this phase, so handshake and first head share one time limit.
    if (conn->phase == ConnectionPhase::Idle) {
      conn->phase = ConnectionPhase::Head;
      conn->deadline = SteadyClock::now() + limits_.head;
    }
    switch (HandshakeStep(*conn)) {
      case HandshakeOutcome::Done:
        break;
      case HandshakeOutcome::WantRead:
        Park(*conn, EPOLLIN);
        return;
      case HandshakeOutcome::WantWrite:
        Park(*conn, EPOLLOUT);
        return;
      case HandshakeOutcome::Failed:
        CloseConnection(conn);
        return;
    }
  }
  if (conn->phase == ConnectionPhase::Draining) {
    Drain(*conn);
    return;
  }
  // The cap covers the largest head plus the largest body buffered here; bigger bodies are left
  // for a worker to read.
  ReadOutcome outcome = ReadAvailable(*conn, limits_.maxHeadBytes + limits_.maxBufferedBody + 1);
  if (outcome == ReadOutcome::Failed) {
    CloseConnection(conn);
    return;
  }
  // Not closed yet: a client may shut its sending side after a complete request and still expect
  // the reply. Only if Advance needs more bytes is there nothing left to wait for.
  if (outcome == ReadOutcome::Closed) conn->peerClosed = true;
  uint32_t waitEvents = EPOLLIN;
  switch (Advance(*conn, waitEvents)) {
    case Step::Wait:
      if (conn->peerClosed)
        CloseConnection(conn);
      else
        Park(*conn, waitEvents);
      return;
    case Step::Dispatch:
      Dispatch(*conn);
      return;
    case Step::Drain:
      Drain(*conn);
      return;
  }
}

// The first call starts the drain and its clock; later calls come from HandleEvent and continue
// it. Parking keeps the same deadline, so a client that sends slowly cannot extend it. The
// connection may be freed on return.
void HttpFront::Drain(Connection& conn) {
  if (conn.phase != ConnectionPhase::Draining) {
    conn.phase = ConnectionPhase::Draining;
    conn.deadline = SteadyClock::now() + kDrainTime;
    conn.buffer.clear();
    if (conn.ssl != nullptr || conn.peerClosed) {
      CloseConnection(&conn);
      return;
    }
    // Ends only the sending side, so the client sees the reply finish while its remaining bytes
    // are still read and dropped.
    shutdown(conn.fd, SHUT_WR);
  }
  char scratch[16 * 1024];
  for (;;) {
    ssize_t got = recv(conn.fd, scratch, sizeof scratch, 0);
    if (got > 0) {
      conn.drained += static_cast<size_t>(got);
      if (conn.drained > kDrainBytes) break;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Park(conn, EPOLLIN);
      return;
    }
    break;
  }
  CloseConnection(&conn);
}

// Moves a connection from Idle through Head to Body as far as the buffered bytes allow. Wait means
// more bytes are needed, Dispatch that a worker can take over, and Drain that a refusal has been
// sent. It never blocks for input, so the loop and the workers can both call it.
HttpFront::Step HttpFront::Advance(Connection& conn, uint32_t& waitEvents) {
  waitEvents = EPOLLIN;
  if (conn.buffer.empty()) return Step::Wait;
  auto now = SteadyClock::now();
  // The first bytes of a request start its head clock; until then the idle deadline stands.
  if (conn.phase == ConnectionPhase::Idle || conn.phase == ConnectionPhase::Serving) {
    conn.phase = ConnectionPhase::Head;
    conn.deadline = now + limits_.head;
    conn.headScan = 0;
  }
  if (conn.phase == ConnectionPhase::Head) {
    // Only the new bytes are searched for the blank line, so a head sent a byte at a time costs little.
    size_t from = conn.headScan >= 3 ? conn.headScan - 3 : 0;
    // Starting three bytes back finds a blank line split between reads: with 100 bytes scanned,
    // the search begins at 97, where the first three of its four characters may already lie.
    bool ended = conn.buffer.find("\r\n\r\n", from) != std::string::npos;
    conn.headScan = conn.buffer.size();
    if (!ended && conn.buffer.size() <= limits_.maxHeadBytes) return Step::Wait;
    conn.head = InspectHead(conn.buffer, limits_.maxHeadBytes);
    switch (conn.head.state) {
      case HeadState::Incomplete:
        return Step::Wait;
      case HeadState::TooLarge:
        Refuse(conn, 431,
               "The request line and headers are larger than " + std::to_string(limits_.maxHeadBytes / 1024) +
                   " KiB");
        return Step::Drain;
      case HeadState::Malformed:
        Refuse(conn, 400, "The request has " + conn.head.problem);
        return Step::Drain;
      case HeadState::Complete:
        break;
    }
    // The query is cut off before the comparison, so "/a?x=1" matches an upload path "/a".
    std::string path = conn.head.target.substr(0, conn.head.target.find('?'));
    bool upload =
        std::find(limits_.uploadPaths.begin(), limits_.uploadPaths.end(), path) != limits_.uploadPaths.end();
    size_t limit = upload ? limits_.maxUploadBytes : limits_.maxBodyBytes;
    // A missing length counts as 0, so a chunked body passes this check.
    if (conn.head.contentLength.value_or(0) > limit) {
      Refuse(conn, 413, "The body is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB");
      return Step::Drain;
    }
    uint64_t body = conn.head.contentLength.value_or(0);
    if (conn.head.chunked || body > limits_.maxBufferedBody) {
      // A large body is read by the worker; one address may send only a few of them at once.
      std::unique_lock lock(mutex_);
      int& sending = uploads_[conn.addressKey];
      if (sending >= limits_.maxUploadsPerAddress) {
        lock.unlock();
        Refuse(conn, 503, "Too many uploads at once from your address; try again later");
        return Step::Drain;
      }
      ++sending;
      // Marks that this connection holds one of its address's upload slots. Serve returns the slot
      // after the reply, or CloseConnection does if the connection ends first.
      conn.upload = true;
      return Step::Dispatch;
    }
    conn.phase = ConnectionPhase::Body;
    conn.deadline = now + limits_.body + limits_.bodyPer64KiB;
    // The client is holding the body back until it gets the interim reply. The header is cut from
    // the buffer so the routes do not see it too, and headBytes shrinks with it, as it marks where
    // the body starts: a 300-byte head losing a 22-byte line leaves 278.
    if (conn.buffer.size() < conn.head.headBytes + body && conn.head.expectContinue) {
      conn.buffer.erase(conn.head.expectLineStart, conn.head.expectLineBytes);
      conn.head.headBytes -= conn.head.expectLineBytes;
      conn.head.expectContinue = false;
      WriteAll(conn, "HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(0));
    }
  }
  uint64_t body = conn.head.contentLength.value_or(0);
  // Bytes beyond this request stay in the buffer as the start of the next one.
  if (conn.buffer.size() < conn.head.headBytes + body) return Step::Wait;
  return Step::Dispatch;
}

// Sends and logs the refusal but leaves the connection open; the caller must drain or close it.
void HttpFront::Refuse(Connection& conn, int status, const std::string& message) {
  if (conn.ssl == nullptr || conn.handshakeDone)
    WriteAll(conn, ErrorResponse(status, message), std::chrono::milliseconds(0));
  if (refusalLog_) refusalLog_(conn.head.method, conn.head.target, status);
}

void HttpFront::Park(Connection& conn, uint32_t events) {
  // Once armed the connection may be the loop's at once; the lock keeps it from acting before the arming
  // is complete.
  std::lock_guard handoff(conn.handoff);
  // Sweep compares this copy rather than `deadline`, which a worker may be changing while it
  // serves. After Park returns, the caller must leave the connection alone.
  conn.parkedUntil = conn.deadline.time_since_epoch().count();
  conn.parked = true;
  epoll_event event{events | EPOLLONESHOT, {.ptr = &conn}};
  // Rearming checks readiness again, so bytes that arrived while the event was off raise one at
  // once.
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, conn.fd, &event);
}

// From the push on a worker may serve and even free the connection, so callers return right after
// this.
void HttpFront::Dispatch(Connection& conn) {
  conn.phase = ConnectionPhase::Serving;
  std::lock_guard lock(readyMutex_);
  ready_.push_back(&conn);
  readyChanged_.notify_one();
}

// Takes mutex_ itself, so the caller must not hold it. The descriptor leaves epoll before it is
// closed, and the table entry goes last because that frees `conn`, whose address key the counts
// still need.
void HttpFront::CloseConnection(Connection* conn) {
  std::lock_guard lock(mutex_);
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, conn->fd, nullptr);
  CloseSocket(*conn);
  if (conn->upload) {
    if (--uploads_[conn->addressKey] <= 0) uploads_.erase(conn->addressKey);
  }
  if (--perAddress_[conn->addressKey] <= 0) perAddress_.erase(conn->addressKey);
  connections_.erase(conn);
}

void HttpFront::Sweep() {
  auto now = SteadyClock::now();
  if (acceptPausedUntil_ != SteadyClock::time_point{} && now >= acceptPausedUntil_) {
    acceptPausedUntil_ = {};
    epoll_event listening{EPOLLIN, {.ptr = &listenFd_}};
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &listening);
  }
  // Gathered first and closed later: CloseConnection locks mutex_ and erases from the table, which
  // would deadlock under the lock and upset the iteration.
  std::vector<Connection*> expired;
  {
    std::lock_guard lock(mutex_);
    auto nowCount = now.time_since_epoch().count();
    for (auto& [raw, conn] : connections_)
      if (conn->parked && nowCount >= conn->parkedUntil) expired.push_back(raw);
    // Parked connections belong to the loop, so nothing else touches them while they are closed here.
    for (Connection* conn : expired) {
      std::lock_guard handoff(conn->handoff);
      conn->parked = false;
    }
  }
  for (Connection* conn : expired) {
    // Only a half-sent request earns a 408; idle and draining connections are closed without a
    // word.
    if (conn->phase == ConnectionPhase::Head || conn->phase == ConnectionPhase::Body) {
      bool head = conn->phase == ConnectionPhase::Head;
      auto limit = head ? limits_.head : limits_.body;
      Refuse(*conn, 408,
             std::string(head ? "The request line and headers" : "The body") + " did not arrive within " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s");
    }
    CloseConnection(conn);
  }
}

void HttpFront::WorkerLoop() {
  for (;;) {
    Connection* conn = nullptr;
    {
      std::unique_lock lock(readyMutex_);
      readyChanged_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
      // Tests the queue and not the flag, so requests already queued at shutdown are still served
      // before the worker leaves.
      if (ready_.empty()) return;
      conn = ready_.front();
      ready_.pop_front();
    }
    Serve(*conn);
  }
}

// Serves requests from one connection until it has to wait, drain or close. A next request that is
// already buffered is handled in the same loop without going through the ready queue.
void HttpFront::Serve(Connection& conn) {
  for (;;) {
    if (limits_.latency.count() > 0) std::this_thread::sleep_for(limits_.latency);
    uint64_t body = conn.head.contentLength.value_or(0);
    // Each started 64 KiB adds an allowance: a 200 KiB body gets 200 / 64 + 1 = 4 of them on top
    // of the base time.
    auto readDeadline = SteadyClock::now() + limits_.body +
                        limits_.bodyPer64KiB * static_cast<int64_t>(body / (64 * 1024) + 1);
    ConnectionStream stream(conn, readDeadline, limits_.write);
    ++conn.requests;
    // Decided before serving so the routes know whether this is the last reply; with a maximum of
    // 100, the hundredth request closes the connection.
    bool closeAfter = conn.requests >= limits_.maxRequestsPerConnection || conn.peerClosed || stopping_;
    bool clientClosed = false;
    bool served = routes_.Serve(stream, closeAfter, clientClosed);
    // Removes only what the request used, keeping any bytes of a following request.
    conn.buffer.erase(0, stream.BufferedConsumed());
    conn.headScan = 0;
    if (conn.upload) {
      std::lock_guard lock(mutex_);
      if (--uploads_[conn.addressKey] <= 0) uploads_.erase(conn.addressKey);
      conn.upload = false;
    }
    // Consumed counts the head too, so a 300-byte head with a 5000-byte body is complete at 5300.
    // A chunked body has no length to compare with and counts as read.
    bool bodyRead = conn.head.chunked || stream.Consumed() >= conn.head.headBytes + body;
    if (!served || stream.Failed()) {
      CloseConnection(&conn);
      return;
    }
    // A reply sent before the body was read (a refused upload) or after a fault in the request: what the
    // client still sends is dropped, so it can read the reply.
    if (!bodyRead || EndsTheConnection(stream.LastStatus())) {
      Drain(conn);
      return;
    }
    if (clientClosed || closeAfter) {
      CloseConnection(&conn);
      return;
    }
    // Between requests the connection goes back to the event loop, unless the next one is already here.
    conn.phase = ConnectionPhase::Idle;
    conn.deadline = SteadyClock::now() + limits_.idle;
    ReadOutcome outcome = ReadAvailable(conn, limits_.maxHeadBytes + limits_.maxBufferedBody + 1);
    if (outcome == ReadOutcome::Failed) {
      CloseConnection(&conn);
      return;
    }
    if (outcome == ReadOutcome::Closed) conn.peerClosed = true;
    uint32_t waitEvents = EPOLLIN;
    switch (Advance(conn, waitEvents)) {
      case Step::Wait:
        if (conn.peerClosed)
          CloseConnection(&conn);
        else
          Park(conn, waitEvents);
        return;
      case Step::Dispatch:
        // Set here because this path skips Dispatch, which otherwise does it.
        conn.phase = ConnectionPhase::Serving;
        continue;
      case Step::Drain:
        Drain(conn);
        return;
    }
  }
}

}  // namespace refserver
