#pragma once

#include <string>

namespace rebus::daily {

// Where a week's content package lives and what it holds.
struct WeeklyPackageNames {
  std::string webPath;      // storage base + "/android/w_" + week + "_0" + extension
  std::string localPath;    // "w_" + week + "_0" + extension, in the persistent data folder
  std::string pictureName;  // image asset "1_" + week + ".jpg"
  std::string answerName;   // text asset "W_" + week + ".xml"
};

// The names of week `week`'s package.
WeeklyPackageNames NamesOfWeek(int week, const std::string& storageUrl, const std::string& packageExtension);

}  // namespace rebus::daily
