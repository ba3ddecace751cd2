#pragma once

#include <optional>
#include <string>

#include "platform/nrbf_graph.h"

namespace platform::nrbf {

// Writes the graph as one MS-NRBF stream, laid out as .NET's binary formatter lays it out: the root first,
// then every referenced object in the order it was first referenced; strings inline where first met, each
// class's member types written once and later instances pointing at them, a library record before the
// first record that names it. nullopt (and the reason in `error`) when the graph is inconsistent: a dangling
// reference, a value that does not fit its member's type, or a member count that differs from its class.
std::optional<std::string> WriteNrbf(const Graph& graph, std::string* error = nullptr);

}  // namespace platform::nrbf
