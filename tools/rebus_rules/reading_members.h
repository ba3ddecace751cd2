#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// Gives every entry of a daily or weekly file (a JSON array in the order of `set`) the member "reading":
// how its rebus reads, placed after "hint". False when the file does not match the set.
bool SetDailyReadings(nlohmann::ordered_json& file, const std::vector<DailyRebus>& set);
bool SetWeeklyReadings(nlohmann::ordered_json& file, const std::vector<WeeklyRebus>& set);
// The same for every rebus of every box of the boxes file.
bool SetBoxReadings(nlohmann::ordered_json& file, const std::vector<Box>& boxes);

// A JSON array written as the content files are kept: one compact entry per line, ", " between items and
// ": " after keys, non-ASCII letters as they are.
std::string EntryLines(const nlohmann::ordered_json& array);

}  // namespace rebus::content
