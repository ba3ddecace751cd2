#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf_graph.h"

namespace platform::nrbf {

// Bounds the reader keeps to, whatever the input says.
struct ReadLimits {
  // Nesting of records written inline inside other records.
  int maxDepth = 16;
  // Object records in one stream.
  std::size_t maxRecords = 1u << 18;
};

// The outcome of reading a stream: the graph, or why and where it was rejected.
struct ReadResult {
  std::optional<Graph> graph;
  // Empty on success; otherwise the reason and the byte offset.
  std::string error;

  bool ok() const { return graph.has_value(); }
};

// Reads a whole MS-NRBF stream strictly: the header, the records the graph holds, and the end record with
// nothing after it. Every length and count is checked against the bytes left, every reference must name a
// record of the stream, strings must be UTF-8. Never throws and never reads out of bounds.
ReadResult ReadNrbf(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace platform::nrbf
