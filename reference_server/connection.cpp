/*
 * Moves bytes between a client's socket and memory, over TLS when the connection has an ssl object
 * and plain TCP otherwise. Reads and handshake steps return at once with an outcome to act on,
 * which relies on a non-blocking socket, while WriteAll loops and sleeps in WaitForSocket until
 * everything is sent. CloseSocket resets what it releases, so a second call does nothing.
 */
#include "reference_server/connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace refserver {

namespace {

constexpr size_t kReadChunk = 16 * 1024;

}  // namespace

// Stopping at the cap also gives WouldBlock, so a caller tells a full buffer from a dry socket by
// its size. Bytes appended before Closed or Failed stay in the buffer.
ReadOutcome ReadAvailable(Connection& conn, size_t cap) {
  char chunk[kReadChunk];
  while (conn.buffer.size() < cap) {
    size_t want = std::min(kReadChunk, cap - conn.buffer.size());
    if (conn.ssl != nullptr) {
      // SSL_get_error also looks at the thread's error queue, so an entry left by another
      // connection would make a mere wait look like a failure.
      ERR_clear_error();
      int got = SSL_read(conn.ssl, chunk, static_cast<int>(want));
      if (got > 0) {
        conn.buffer.append(chunk, static_cast<size_t>(got));
        continue;
      }
      int error = SSL_get_error(conn.ssl, got);
      if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return ReadOutcome::WouldBlock;
      // Closed needs the TLS closing alert; a socket that ends without it counts as Failed.
      return error == SSL_ERROR_ZERO_RETURN ? ReadOutcome::Closed : ReadOutcome::Failed;
    }
    ssize_t got = recv(conn.fd, chunk, want, 0);
    if (got > 0) {
      conn.buffer.append(chunk, static_cast<size_t>(got));
      continue;
    }
    if (got == 0) return ReadOutcome::Closed;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? ReadOutcome::WouldBlock : ReadOutcome::Failed;
  }
  return ReadOutcome::WouldBlock;
}

HandshakeOutcome HandshakeStep(Connection& conn) {
  ERR_clear_error();
  int result = SSL_accept(conn.ssl);
  if (result == 1) {
    conn.handshakeDone = true;
    return HandshakeOutcome::Done;
  }
  switch (SSL_get_error(conn.ssl, result)) {
    case SSL_ERROR_WANT_READ:
      return HandshakeOutcome::WantRead;
    case SSL_ERROR_WANT_WRITE:
      return HandshakeOutcome::WantWrite;
    default:
      return HandshakeOutcome::Failed;
  }
}

bool WaitForSocket(int fd, bool forWrite, SteadyClock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    pollfd item{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    // Waits in slices of at most 1000 ms, which keeps the value in int range: 2500 ms left makes
    // slices of about 1000, 1000 and 500.
    int ready = poll(&item, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool WriteAll(Connection& conn, std::string_view bytes, std::chrono::milliseconds timeout) {
  while (!bytes.empty()) {
    if (conn.ssl != nullptr) {
      ERR_clear_error();
      // After a wait the same pointer and length are passed again, as OpenSSL by default expects
      // of a retry, because bytes shrinks only on success.
      int sent = SSL_write(conn.ssl, bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), 1 << 30)));
      if (sent > 0) {
        bytes.remove_prefix(static_cast<size_t>(sent));
        continue;
      }
      int error = SSL_get_error(conn.ssl, sent);
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
      if (!WaitForSocket(conn.fd, error == SSL_ERROR_WANT_WRITE, SteadyClock::now() + timeout)) return false;
      continue;
    }
    // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which by default
    // ends the process.
    ssize_t sent = send(conn.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitForSocket(conn.fd, true, SteadyClock::now() + timeout)) return false;
      continue;
    }
    return false;
  }
  return true;
}

void CloseSocket(Connection& conn) {
  if (conn.ssl != nullptr) {
    // SSL_shutdown must not run before the handshake is complete. It writes through the socket, so
    // the descriptor is closed last.
    if (conn.handshakeDone) SSL_shutdown(conn.ssl);
    SSL_free(conn.ssl);
    conn.ssl = nullptr;
  }
  if (conn.fd >= 0) close(conn.fd);
  conn.fd = -1;
}

}  // namespace refserver
