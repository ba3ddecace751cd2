#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

// The week numbers the game's clock gives: the Mondays of May to December, numbered 85 to 119, the same
// every year.
inline constexpr int kFirstWeek = 85;
inline constexpr int kLastWeek = 119;

// One rebus of the weekly set.
struct WeeklyRebus {
  std::string id;
  std::string answer;   // upper-case Russian letters, "Ё" written "Е"
  std::string picture;  // bytes of the JPEG picture
};

// Reads "weekly/weekly.json" of a content folder: an array of {"id", "answer", "picture"} entries whose
// JPEG pictures lie in "weekly/pictures/". Entries with a fault are skipped with a reason. Nothing when
// the file is absent; an error text when it is not a JSON array.
std::optional<std::string> ReadWeeklySet(const std::filesystem::path& contentDir,
                                         std::vector<WeeklyRebus>& set, std::vector<std::string>& skipped);

// The content package of a week: a zip holding "1_<week>.jpg" (the picture) and "W_<week>.xml"
// (<levels><level body="ОТВЕТ"/></levels>); empty on failure.
std::string BuildWeeklyPackage(int week, const WeeklyRebus& rebus);

}  // namespace refserver
