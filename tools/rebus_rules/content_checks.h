#pragma once

#include <string>
#include <vector>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// How often one picture name may be drawn within the regular set, and within all boxes together.
inline constexpr int kPictureNameLimit = 2;

// Every fault of the regular set: a rebus that does not read as its answer, an answer that is not 3 to 9
// upper-case Russian letters (Е stands for Ё), an answer equal to one of its own pictures' names, a
// repeated answer, a stage without exactly the places 0..8, a gap in the stages, a bad colour or hint,
// a picture name drawn more than kPictureNameLimit times.
std::vector<std::string> CheckRegularSet(const std::vector<RegularRebus>& set);

// Every fault of the daily set: the same reading rules with lower-case answers, ids and picture paths
// ("pictures/" + id + ".png") that are unique, and no answer shared with the regular set.
std::vector<std::string> CheckDailySet(const std::vector<DailyRebus>& daily,
                                       const std::vector<RegularRebus>& regular);

// Every fault of the weekly set: the reading rules with upper-case answers of 3 to 12 letters, ids "wNN"
// that are unique, and picture paths "pictures/" + id + ".jpg".
std::vector<std::string> CheckWeeklySet(const std::vector<WeeklyRebus>& weekly);

// Every fault of the boxes: boxes numbered 1..N, rebuses 1..9 in each, cards 1..(2 to 4) in each rebus,
// each card holding a picture; words lower case without ё, unique in the rebus, the cards joined
// reading as the first; picture paths "pictures/bNN_rK.png" (preview) and "pictures/bNN_rK_cJ.png";
// a picture name drawn more than kPictureNameLimit times across all boxes; a card of two elements or more
// drawn the same in two rebuses.
std::vector<std::string> CheckBoxes(const std::vector<Box>& boxes);

// Faults that span the sets: an answer (any accepted word of a box) found in two places, a picture
// name drawn with two different emoji or an emoji given two names, and an emoji that readers name otherwise.
std::vector<std::string> CheckAcrossSets(const std::vector<RegularRebus>& regular,
                                         const std::vector<DailyRebus>& daily,
                                         const std::vector<WeeklyRebus>& weekly,
                                         const std::vector<Box>& boxes);

// The set ordered by level index (stage × 9 + place − 8).
std::vector<RegularRebus> InLevelOrder(std::vector<RegularRebus> set);

// The answer of a box rebus as its cards read (upper case), or empty with the error when one cannot be read.
std::string ReadBoxRebus(const BoxRebus& rebus, std::string& error);

}  // namespace rebus::content
