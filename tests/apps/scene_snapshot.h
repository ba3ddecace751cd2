#pragma once

#include <string>
#include <vector>

namespace golden {

// The loaded scene as text lines a person can read in a diff: one line per object (its path and what
// engine::DumpObject says of it, numbers rounded to 1e-3), then one line per item of the frame's draw
// list in drawing order (object path, picture or text, world rectangle, colour, sorting order).
std::vector<std::string> SnapshotScene();

// Compares `lines` with the checked-in file tests/apps/golden_scenes/<name>.txt. Empty when they match,
// otherwise a readable diff. With REBUS_UPDATE_GOLDEN=1 in the environment the file is written instead.
std::string CompareWithGolden(const std::string& name, const std::vector<std::string>& lines);

}  // namespace golden
