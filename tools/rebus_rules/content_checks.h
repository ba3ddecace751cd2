#pragma once

#include <string>
#include <vector>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// Every fault of the regular set: a rebus that does not read as its answer, an answer that is not 3 to 9
// upper-case Russian letters (Е stands for Ё), an answer equal to one of its own pictures' names, a
// repeated answer, a stage without exactly the places 0..8, a gap in the stages, a bad colour or hint.
std::vector<std::string> CheckRegularSet(const std::vector<RegularRebus>& set);

// Every fault of the daily set: the same reading rules with lower-case answers, ids and picture paths
// ("pictures/" + id + ".png") that are unique, and no answer shared with the regular set.
std::vector<std::string> CheckDailySet(const std::vector<DailyRebus>& daily,
                                       const std::vector<RegularRebus>& regular);

// The set ordered by level index (stage × 9 + place − 8).
std::vector<RegularRebus> InLevelOrder(std::vector<RegularRebus> set);

}  // namespace rebus::content
