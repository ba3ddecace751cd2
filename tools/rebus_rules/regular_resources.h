#pragma once

#include <string>
#include <vector>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// The answers resource "levels_new": for stage n an element "St" + n whose first child holds the nine
// answers of the stage joined by commas, with no blanks anywhere inside the element.
std::string MakeLevelsXml(const std::vector<RegularRebus>& set);

// The brain-hint texts as {"RebusHints": [...]}, one string per rebus in level-index order.
std::string MakeHintsJson(const std::vector<RegularRebus>& set);

// How each rebus reads as {"RebusReadings": [...]}, one string per rebus in level-index order.
std::string MakeReadingsJson(const std::vector<RegularRebus>& set);

// {"MaxStages": n}, the number of stages of the set.
std::string MakeStagesJson(const std::vector<RegularRebus>& set);

// The highest stage of the set (0 when empty).
int MaxStage(const std::vector<RegularRebus>& set);

}  // namespace rebus::content
