#pragma once

#include <string>
#include <string_view>

namespace rebus {

// The number of stages in a "levels_new" text: the distinct elements named "St" + a number; 0 (logged)
// when the text is not XML.
int CountStagesInLevels(std::string_view xml);

// MaxStages of the regular mode from a content folder: counted in "regular/levels_new.xml", else read from
// "MaxStages" of "regular/stages.json"; 0 (logged) when neither can be read.
int LoadMaxStages(const std::string& contentDir);

}  // namespace rebus
