/*
 * Builds a week's names from its number: week 7 with ".pkg" gives "w_7_0.pkg", "1_7.jpg" and
 * "W_7.xml"; storageUrl needs no trailing slash.
 */
#include "daily/weekly_names.h"

namespace rebus::daily {

WeeklyPackageNames NamesOfWeek(int week, const std::string& storageUrl, const std::string& packageExtension) {
  const std::string number = std::to_string(week);
  const std::string file = "w_" + number + "_0" + packageExtension;
  return WeeklyPackageNames{storageUrl + "/android/" + file, file, "1_" + number + ".jpg",
                            "W_" + number + ".xml"};
}

}  // namespace rebus::daily
