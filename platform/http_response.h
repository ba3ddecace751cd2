#pragma once

#include <string>

#include "platform/http_request.h"
#include "platform/image.h"

namespace platform {

// How a transfer ended.
enum class HttpResult {
  InProgress,
  // A reply with a status below 400 that was read as asked.
  Success,
  // No reply: no connection, name not resolved, time-out, TLS failure (see `curlCode`).
  NetworkError,
  // The server answered with a status of 400 or more; body and headers are kept.
  ProtocolError,
  // The reply arrived but could not be read as asked (a picture that does not decode).
  DataProcessingError,
};

// The outcome of one request.
struct HttpResponse {
  HttpResult result = HttpResult::InProgress;
  // The transport's code (0 when the transfer itself succeeded, 7 connection refused, 28 time-out).
  int curlCode = 0;
  // Transport error text; for a protocol error the status line ("HTTP/1.1 404 Not Found"); empty on success.
  std::string error;
  // The HTTP status, 0 when no reply arrived.
  long status = 0;
  // Headers of the final reply.
  HttpHeaders headers;
  // Body bytes as received.
  std::string body;
  // The decoded picture of an image request that succeeded.
  Image image;

  // The transfer has ended, whatever its result.
  bool Done() const { return result != HttpResult::InProgress; }
  bool IsNetworkError() const { return result == HttpResult::NetworkError; }
  bool IsProtocolError() const { return result == HttpResult::ProtocolError; }
  // The body as text (bytes as received; the game's replies are UTF-8).
  const std::string& Text() const { return body; }
  // A header of the reply, or empty.
  std::string Header(const std::string& name) const;
};

}  // namespace platform
