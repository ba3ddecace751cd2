#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reference_server/box_catalog.h"

namespace refserver {

// Reads "boxes/boxes.json" of a content folder: an array of boxes numbered 1…N in order, each with
// rebuses numbered 1…9 ({"rebus", "words", "hint", "preview", "cards": [{"card", "picture"}]}) whose
// pictures lie in "boxes/pictures/". Picture names come out as "boxes/<file>" (below the server's pictures
// folder). A box with a fault is left out with a reason, and so are the boxes after it, so that the
// numbering keeps no gap. Nothing when the file is absent; an error text when it is not a JSON array.
std::optional<std::string> ReadBoxSet(const std::filesystem::path& contentDir, std::vector<Box>& boxes,
                                      std::vector<std::string>& skipped);

// Copies the pictures of the boxes from "<content>/boxes/pictures/" to "<filesDir>/pictures/boxes/"; the
// number copied.
int CopyBoxPictures(const std::filesystem::path& contentDir, const std::filesystem::path& filesDir,
                    const std::vector<Box>& boxes);

}  // namespace refserver
