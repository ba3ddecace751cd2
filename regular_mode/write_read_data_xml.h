#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rebus {

// The answers of stage n in the "levels_new" text: of the elements named "St" + n (anywhere in the
// document) the last one wins; the inner text of its first child node is split at every comma, entries
// kept exactly as they stand. Empty (logged) when the text is not XML or the stage is absent.
std::vector<std::string> ParseStageAnswers(std::string_view xml, int n);

// Splits at every comma, keeping empty entries and blanks.
std::vector<std::string> SplitAtCommas(std::string_view text);

}  // namespace rebus
