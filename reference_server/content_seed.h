#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reference_server/game_store.h"

namespace refserver {

// What a content folder holds for the server.
struct SeedResult {
  std::vector<DailyRebus> rebuses;   // valid entries of daily/daily.json, in order
  std::vector<std::string> skipped;  // one reason per entry left out
  int picturesCopied = 0;
  int storageFilesCopied = 0;
};

// Reads "daily/daily.json" of a content folder: an array of {"id", "answer", "picture", "hint"} entries whose
// pictures lie in "daily/pictures/". Answers are lower-cased; entries with bad fields or missing pictures
// are skipped with a reason. An error text when the file exists but is not a JSON array.
std::optional<std::string> ReadDailySet(const std::filesystem::path& contentDir, SeedResult& result);

// Seeds the server from a content folder: stores the daily set, copies its pictures into
// "<filesDir>/pictures" and the files of "<content>/storage" into "<filesDir>/storage" (regular files only).
std::optional<std::string> SeedFromContent(const std::filesystem::path& contentDir,
                                           const std::filesystem::path& filesDir, GameStore& store,
                                           SeedResult& result);

}  // namespace refserver
