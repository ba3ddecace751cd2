#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace refserver_test {

// A plain TCP connection to a loopback port, for requests no HTTP client would send.
class RawSocket {
 public:
  explicit RawSocket(int port);
  ~RawSocket();
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  // Whether the connection was made.
  bool Connected() const { return fd_ >= 0; }
  // Sends bytes; false when they could not all be sent (the server closed the connection).
  bool Send(std::string_view bytes);
  // Tells the server nothing more will be sent.
  void FinishSending();
  // Reads until the server closes the connection or `timeout` passes; what arrived.
  std::string ReadUntilClosed(std::chrono::milliseconds timeout);
  // Reads until `marker` has arrived, the server closes or `timeout` passes; what arrived.
  std::string ReadUntil(std::string_view marker, std::chrono::milliseconds timeout);
  // Whether the server has closed the connection (waits at most `timeout` to find out).
  bool ClosedByServer(std::chrono::milliseconds timeout);

 private:
  int fd_ = -1;
  bool closed_ = false;
};

// The status of the first response in a raw reply ("HTTP/1.1 431 ..." gives 431), or 0.
int StatusOf(const std::string& reply);
// The body of the first response in a raw reply (after the blank line).
std::string BodyOf(const std::string& reply);

}  // namespace refserver_test
