#pragma once

#include <optional>
#include <string_view>

namespace rebus {

// The state of a day's rebus; the calendar reply names the value as text.
enum class rebusSolutionTypes { TRIED = 0, DONE = 1, MISSED = 2, Idle = 3 };

// The value named "TRIED", "DONE", "MISSED" or "Idle" (exactly); nullopt for any other text.
std::optional<rebusSolutionTypes> ParseSolution(std::string_view name);
// The value's name.
std::string_view SolutionName(rebusSolutionTypes type);

}  // namespace rebus
