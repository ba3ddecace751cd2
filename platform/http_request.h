#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Orders header names without regard to case, as HTTP compares them.
struct HeaderNameLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

// Request or reply headers by name; names compare without regard to case.
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

// The methods the game sends.
enum class HttpMethod { Get, Post, Put };

// "GET", "POST" or "PUT".
std::string_view MethodName(HttpMethod method);
// Reads "GET", "POST" or "PUT" (any case); false for anything else.
bool ParseMethod(std::string_view text, HttpMethod& method);

// What the reply is read as once it has arrived.
enum class HttpReplyKind { Bytes, Image };

// One request: address, method, headers, body and transfer settings.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  // Body bytes, sent for POST and PUT only; its type comes from the "Content-Type" header.
  std::string body;
  // Seconds until the whole transfer is abandoned as a time-out; 0 waits without limit.
  double timeoutSeconds = 0;
  // Seconds in which not one byte moves (connecting included) after which the transfer is abandoned as a
  // time-out, so a server that falls silent cannot hold a request for ever; 0 waits without limit.
  double stallSeconds = 60;
  // The largest reply body taken; a longer one ends the transfer as a network error (curl code 63).
  std::size_t maxReplyBytes = 64u << 20;
  // Ask the server for "100 Continue" before sending a body.
  bool expect100Continue = true;
  // Send the body in chunks of unknown total size; off sends its size up front.
  bool chunkedTransfer = false;
  // Image replies are decoded when they arrive; a picture that cannot be decoded is a data error.
  HttpReplyKind replyKind = HttpReplyKind::Bytes;
  // Leaves when it is sent rather than at the client's next poll (a frame later), for chains of requests
  // that each wait for the one before.
  bool startAtOnce = false;
};

}  // namespace platform
