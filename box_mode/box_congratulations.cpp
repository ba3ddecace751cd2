/*
 * Picks a random congratulation from a band of the table set by the mistakes; Range excludes its
 * upper bound, so 12 stops at the last index.
 */
#include "box_mode/box_congratulations.h"

#include "engine/random.h"

namespace PictavoNewModeUserPlaymode {

std::string_view SelectGZText(int mistakesDone, engine::Random& random) {
  int position = 0;
  if (mistakesDone <= 3) {
    position = random.Range(0, 6);
  } else if (mistakesDone <= 5) {
    position = random.Range(6, 8);
  } else {
    position = random.Range(9, 12);
  }
  return kCongratulations[static_cast<size_t>(position)];
}

}  // namespace PictavoNewModeUserPlaymode
