#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "daily/weekly_names.h"
#include "platform/image.h"
#include "platform/package.h"

namespace rebus::daily {

// A week's package, opened and checked.
struct WeeklyContent {
  std::unique_ptr<platform::Package> package;
  platform::Image picture;    // the decoded image asset
  std::string answer;         // the answer, upper case as stored
  std::string mainAssetName;  // the package's first asset
};

// The answer of a weekly answer file: the "body" attribute of the first child element of the root
// "levels"; nullopt when the text is not such XML or the answer is empty.
std::optional<std::string> ReadWeeklyAnswer(std::string_view xml);

// Opens package bytes and checks that they hold the week's picture (an image that decodes) and its answer;
// nullopt with `error` saying why otherwise (not a zip, a truncated archive, an asset missing, no answer).
std::optional<WeeklyContent> OpenWeeklyPackage(std::string bytes, const WeeklyPackageNames& names,
                                               std::string* error);

}  // namespace rebus::daily
