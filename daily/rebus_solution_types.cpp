/*
 * Converts a day's state to and from its text; both functions use the same four spellings, so a
 * changed name must change in both.
 */
#include "daily/rebus_solution_types.h"

namespace rebus {

std::optional<rebusSolutionTypes> ParseSolution(std::string_view name) {
  if (name == "TRIED") return rebusSolutionTypes::TRIED;
  if (name == "DONE") return rebusSolutionTypes::DONE;
  if (name == "MISSED") return rebusSolutionTypes::MISSED;
  if (name == "Idle") return rebusSolutionTypes::Idle;
  return std::nullopt;
}

std::string_view SolutionName(rebusSolutionTypes type) {
  switch (type) {
    case rebusSolutionTypes::TRIED:
      return "TRIED";
    case rebusSolutionTypes::DONE:
      return "DONE";
    case rebusSolutionTypes::MISSED:
      return "MISSED";
    case rebusSolutionTypes::Idle:
      return "Idle";
  }
  // Reached only by a value outside the enumerators, such as a cast 7.
  return {};
}

}  // namespace rebus
