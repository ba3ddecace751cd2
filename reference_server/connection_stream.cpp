/*
 * Lets the HTTP library read a request and write its reply on a connection whose first bytes may
 * already be in memory. Reads use up those bytes, then turn to the TLS layer or the socket until
 * one fixed deadline; writes go through WriteAll, whose time-out starts anew at each wait. Byte
 * counts, the last status and a failure flag are kept for whoever owns the connection.
 */
#include "reference_server/connection_stream.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <cstring>

namespace refserver {

ConnectionStream::ConnectionStream(Connection& conn, SteadyClock::time_point readDeadline,
                                   std::chrono::milliseconds writeTimeout)
    : conn_(conn), readDeadline_(readDeadline), writeTimeout_(writeTimeout) {}

bool ConnectionStream::is_readable() const {
  if (offset_ < conn_.buffer.size()) return true;
  // Bytes that TLS has already decrypted are invisible to poll, so waiting on the socket could
  // time out with data at hand.
  if (conn_.ssl != nullptr && SSL_pending(conn_.ssl) > 0) return true;
  return WaitForSocket(conn_.fd, false, readDeadline_);
}

bool ConnectionStream::is_writable() const {
  return WaitForSocket(conn_.fd, true, SteadyClock::now() + writeTimeout_);
}

// Buffered bytes are copied out but stay in conn_.buffer; only offset_ moves. With 100 buffered
// and reads of 60, the calls return 60, then 40, and the third goes to the socket.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (offset_ < conn_.buffer.size()) {
    size_t n = std::min(size, conn_.buffer.size() - offset_);
    std::memcpy(ptr, conn_.buffer.data() + offset_, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
  }
  for (;;) {
    if (conn_.ssl != nullptr) {
      ERR_clear_error();
      int got = SSL_read(conn_.ssl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
      if (got > 0) {
        direct_ += static_cast<size_t>(got);
        return got;
      }
      int error = SSL_get_error(conn_.ssl, got);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) break;
      // TLS may have to send before it can read on, so the wait follows the direction it asked
      // for.
      if (!WaitForSocket(conn_.fd, error == SSL_ERROR_WANT_WRITE, readDeadline_)) break;
      continue;
    }
    ssize_t got = recv(conn_.fd, ptr, size, 0);
    if (got > 0) {
      direct_ += static_cast<size_t>(got);
      return got;
    }
    if (got == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    if (!WaitForSocket(conn_.fd, false, readDeadline_)) break;
  }
  // Errors and an expired deadline end here; an orderly end by the peer returned 0 above and
  // leaves failed_ unset.
  failed_ = true;
  return -1;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  // A response starts with its status line, which the library writes in one piece.
  constexpr std::string_view kVersion = "HTTP/1.1 ";
  // Requires 12 bytes, so the digit loop stays inside ptr. "HTTP/1.1 404 Not Found" builds 4, 40,
  // 404; fewer than three digits stay below 100 and leave lastStatus_ as it was.
  if (size >= kVersion.size() + 3 && std::string_view(ptr, kVersion.size()) == kVersion) {
    int status = 0;
    for (size_t i = kVersion.size(); i < kVersion.size() + 3 && ptr[i] >= '0' && ptr[i] <= '9'; ++i)
      status = status * 10 + (ptr[i] - '0');
    if (status >= 100) lastStatus_ = status;
  }
  if (!WriteAll(conn_, std::string_view(ptr, size), writeTimeout_)) {
    failed_ = true;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = conn_.address;
  port = conn_.port;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  ip.clear();
  port = 0;
  // On failure the caller gets an empty ip and port 0.
  if (getsockname(conn_.fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (local.ss_family == AF_INET) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&local);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (local.ss_family == AF_INET6) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&local);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

}  // namespace refserver
