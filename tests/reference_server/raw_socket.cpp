/*
 * Wraps one blocking IPv4 connection to a loopback port and picks raw HTTP replies apart as text.
 * All reading goes through `ReadUntil`, which sets `closed_` once the server has closed or the
 * connection failed; after that, reads return at once with nothing. Bytes handed out by one read
 * are not seen by the next.
 */
#include "tests/reference_server/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace refserver_test {

RawSocket::RawSocket(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    // Back to -1, so that `Connected` says false and the destructor does not close the descriptor
    // again.
    fd_ = -1;
  }
}

RawSocket::~RawSocket() {
  if (fd_ >= 0) close(fd_);
}

bool RawSocket::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // `send` may take only part of the bytes, hence the loop. `MSG_NOSIGNAL` turns a closed
    // connection into an error return, where SIGPIPE would end the test program.
    ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

void RawSocket::FinishSending() {
  // Closes the sending side only; the reply can still be read.
  shutdown(fd_, SHUT_WR);
}

std::string RawSocket::ReadUntil(std::string_view marker, std::chrono::milliseconds timeout) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // An empty marker would be found at position 0 at once, so it is tested apart and means "read
  // until closed".
  while (!closed_ && (marker.empty() || got.find(marker) == std::string::npos)) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd item{fd_, POLLIN, 0};
    if (poll(&item, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[65536];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      got.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      closed_ = true;
    }
  }
  return got;
}

std::string RawSocket::ReadUntilClosed(std::chrono::milliseconds timeout) {
  return ReadUntil({}, timeout);
}

// Reads and drops whatever is still arriving, so a reply that matters must be read before this
// call.
bool RawSocket::ClosedByServer(std::chrono::milliseconds timeout) {
  ReadUntilClosed(timeout);
  return closed_;
}

int StatusOf(const std::string& reply) {
  // Nine characters of "HTTP/1.1 " and three digits make the 12; the number starts at offset 9.
  if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.size() < 12) return 0;
  return std::atoi(reply.c_str() + 9);
}

std::string BodyOf(const std::string& reply) {
  size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

}  // namespace refserver_test
