#pragma once

#include <httplib.h>

#include <chrono>

#include "reference_server/connection.h"

namespace refserver {

// The HTTP library's view of one request on a connection: bytes the event loop has buffered first, then
// the socket, with a deadline for the rest of the body and a time-out for each wait to send.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(Connection& conn, SteadyClock::time_point readDeadline,
                   std::chrono::milliseconds writeTimeout);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return conn_.fd; }

  // Buffered bytes the request consumed (to drop from the connection's buffer afterwards).
  size_t BufferedConsumed() const { return offset_; }
  // All bytes the request consumed, buffered or read from the socket.
  size_t Consumed() const { return offset_ + direct_; }
  // The status of the last response line written (0 before any).
  int LastStatus() const { return lastStatus_; }
  // Whether a read or a write failed or ran out of time.
  bool Failed() const { return failed_; }

 private:
  Connection& conn_;
  SteadyClock::time_point readDeadline_;
  std::chrono::milliseconds writeTimeout_;
  size_t offset_ = 0;
  size_t direct_ = 0;
  int lastStatus_ = 0;
  bool failed_ = false;
};

}  // namespace refserver
