/*
 * Cuts the token out of a login reply by text search, without parsing JSON.
 */
#include "server/token_text.h"

namespace rebus {

std::string ExtractToken(std::string_view reply) {
  constexpr std::string_view kMarker = "Token\":\"";
  size_t start = reply.find(kMarker);
  if (start == std::string_view::npos) return {};
  start += kMarker.size();
  size_t end = reply.rfind('"');
  // When the marker's own quote is the last one, end is start - 1.
  if (end == std::string_view::npos || end < start) return {};
  return std::string(reply.substr(start, end - start));
}

}  // namespace rebus
