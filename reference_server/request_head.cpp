/*
 * Examines the bytes received so far for a request head and reports it as too large, malformed,
 * complete, or, by a default result, still unfinished. It keeps no state between calls, so each
 * call scans from the first byte. Heads whose lines or body length could be read in two ways are
 * refused, so that this layer and the HTTP library behind it cannot disagree about where a request
 * ends.
 */
#include "reference_server/request_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace refserver {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsTokenChar(unsigned char c) {
  return std::isalnum(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

RequestHead Malformed(std::string problem) {
  RequestHead head;
  head.state = HeadState::Malformed;
  head.problem = std::move(problem);
  return head;
}

}  // namespace

RequestHead InspectHead(std::string_view bytes, size_t maxHeadBytes) {
  // Lines are checked as they arrive, so a head that can never be valid is refused before it is complete.
  size_t end = bytes.find("\r\n\r\n");
  // Once the blank line is found, only the head counts towards the limit, and body bytes behind it
  // are not scanned. A head of exactly maxHeadBytes passes.
  size_t scanned = end == std::string_view::npos ? bytes.size() : end + 4;
  if (scanned > maxHeadBytes) {
    RequestHead head;
    head.state = HeadState::TooLarge;
    return head;
  }
  for (size_t i = 0; i < scanned; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      // A carriage return as the last byte received is let through, as its line feed may come with
      // the next read.
      if (i + 1 < bytes.size() && bytes[i + 1] != '\n') return Malformed("a carriage return inside a line");
    } else if (c == '\n') {
      if (i == 0 || bytes[i - 1] != '\r') return Malformed("a line that ends without a carriage return");
    } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
      return Malformed("a control character in the request line or a header");
    }
  }
  if (end == std::string_view::npos) return {};

  RequestHead head;
  head.headBytes = end + 4;
  // Keeps the last header's line end but not the blank line, so every search for a line end below
  // succeeds and no header line is empty.
  std::string_view text = bytes.substr(0, end + 2);
  size_t lineEnd = text.find("\r\n");
  std::string_view requestLine = text.substr(0, lineEnd);
  // The target is all that lies between the first and last blank, so "GET /a b HTTP/1.1" gives "/a
  // b". A single blank makes both positions equal and is refused.
  size_t firstBlank = requestLine.find(' ');
  size_t lastBlank = requestLine.rfind(' ');
  if (firstBlank == std::string_view::npos || lastBlank == firstBlank)
    return Malformed("the request line must be: method, target, version");
  head.method = std::string(requestLine.substr(0, firstBlank));
  head.target = std::string(requestLine.substr(firstBlank + 1, lastBlank - firstBlank - 1));

  for (size_t start = lineEnd + 2; start < text.size();) {
    size_t stop = text.find("\r\n", start);
    std::string_view line = text.substr(start, stop - start);
    size_t lineStart = start;
    start = stop + 2;
    if (line.front() == ' ' || line.front() == '\t') return Malformed("a folded header line");
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return Malformed("a header line without a name");
    std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return IsTokenChar(c); }))
      return Malformed("a header name with characters a name cannot hold");
    std::string_view value = Trim(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "Content-Length")) {
      uint64_t length = 0;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
      // The digits must fill the whole value, so "-1", "5, 5" and a number too big for 64 bits are
      // refused.
      if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
        return Malformed("Content-Length must be a number");
      // A repeated header with the same number is accepted.
      if (head.contentLength && *head.contentLength != length)
        return Malformed("two different Content-Length headers");
      head.contentLength = length;
    } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
      // Any coding but identity counts, "gzip, chunked" included.
      if (!EqualsIgnoringCase(value, "identity")) head.chunked = true;
    } else if (EqualsIgnoringCase(name, "Expect") && EqualsIgnoringCase(value, "100-continue")) {
      head.expectContinue = true;
      head.expectLineStart = lineStart;
      // The 2 covers the line end, so start and length span the whole line within the head.
      head.expectLineBytes = line.size() + 2;
    }
  }
  // Checked after the loop so that the order of the two headers does not matter.
  if (head.chunked && head.contentLength) return Malformed("both Content-Length and Transfer-Encoding");
  head.state = HeadState::Complete;
  return head;
}

}  // namespace refserver
