#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "reference_server/request_head.h"

struct ssl_st;

namespace refserver {

using SteadyClock = std::chrono::steady_clock;

// Where a connection is between requests.
enum class ConnectionPhase {
  Idle,      // waiting for the first byte of a request
  Head,      // part of the request line and headers has arrived
  Body,      // the head is complete; a small body is still arriving
  Serving,   // a worker thread serves a request
  Draining,  // refused: the reply is sent, what the client still sends is read and dropped, then it closes
};

// One accepted client connection. Exactly one thread handles it at a time: the event loop while it waits
// for bytes, a worker while it serves a request.
struct Connection {
  int fd = -1;
  ssl_st* ssl = nullptr;  // set for TLS connections
  bool handshakeDone = false;
  std::string address;     // the client's address as text
  std::string addressKey;  // what the per-address caps count: the address, IPv6 by its /64 network
  int port = 0;
  std::string buffer;  // received bytes that no request has consumed yet
  ConnectionPhase phase = ConnectionPhase::Idle;
  SteadyClock::time_point deadline;
  size_t headScan = 0;      // bytes already searched for the end of the head
  RequestHead head;         // of the request being read or served
  int requests = 0;         // requests served on the connection so far
  bool upload = false;      // the request being served counts against its address's upload cap
  bool peerClosed = false;  // the client has finished sending
  size_t drained = 0;       // bytes dropped while draining
  // Set while the event loop waits on the connection, with the deadline it waits until; changed under
  // `handoff`, the lock a worker holds while it hands the connection back to the loop.
  std::atomic<bool> parked{false};
  std::atomic<SteadyClock::rep> parkedUntil{0};
  std::mutex handoff;
};

// Outcome of reading what a socket holds.
enum class ReadOutcome { WouldBlock, Closed, Failed };
// Outcome of one TLS handshake step.
enum class HandshakeOutcome { Done, WantRead, WantWrite, Failed };

// Reads whatever the socket (or the TLS layer) holds without waiting, until it would block or the buffer
// holds `cap` bytes.
ReadOutcome ReadAvailable(Connection& conn, size_t cap);
// Advances the TLS handshake without waiting.
HandshakeOutcome HandshakeStep(Connection& conn);
// Sends bytes, waiting at most `timeout` each time the socket is full; false when they could not all go.
bool WriteAll(Connection& conn, std::string_view bytes, std::chrono::milliseconds timeout);
// Waits until the socket is readable (`forWrite` false) or writable, or the deadline passes.
bool WaitForSocket(int fd, bool forWrite, SteadyClock::time_point deadline);
// Shuts TLS down politely, frees it and closes the socket.
void CloseSocket(Connection& conn);

}  // namespace refserver
