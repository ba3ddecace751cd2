#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// What the start of a connection's buffer holds.
enum class HeadState {
  Incomplete,  // the blank line that ends the headers has not arrived yet
  Complete,    // request line and headers are all there and well-formed
  TooLarge,    // the request line and headers pass the size cap (431)
  Malformed,   // control characters, bare line feeds, folded or nameless headers, a bad length (400)
};

// The request line and the headers that the connection layer acts on.
struct RequestHead {
  HeadState state = HeadState::Incomplete;
  size_t headBytes = 0;  // request line and headers through the blank line
  std::string method;
  std::string target;
  std::optional<uint64_t> contentLength;
  bool chunked = false;         // a Transfer-Encoding other than identity
  bool expectContinue = false;  // "Expect: 100-continue"
  size_t expectLineStart = 0;   // where the Expect line starts, and its length with CRLF
  size_t expectLineBytes = 0;
  std::string problem;  // why a head is malformed
};

// Inspects the bytes at the start of a connection's buffer: whether a whole request head is there, within
// `maxHeadBytes`, and free of control characters (only horizontal tabs inside lines, CR only before LF).
RequestHead InspectHead(std::string_view bytes, size_t maxHeadBytes);

}  // namespace refserver
