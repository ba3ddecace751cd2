/*
 * Maps a count of wrong attempts to a band of congratulation texts and to the window's
 * decorations, and draws a random position from a band.
 */
#include "regular_mode/level_complete_texts.h"

#include "engine/random.h"

namespace rebus {

TextRange RegularTextRange(int mistakes) {
  if (mistakes <= 3) return {0, 5};
  if (mistakes <= 5) return {6, 8};
  return {9, 11};
}

TextRange BoxTextRange(int mistakes) {
  if (mistakes <= 3) return {0, 5};
  if (mistakes <= 5) return {6, 7};
  return {9, 11};
}

int PickInRange(TextRange range, engine::Random& random) {
  // The + 1 makes the inclusive last position reachable: {6, 8} becomes Range(6, 9).
  return random.Range(range.first, range.last + 1);
}

int SelectTextNumberToDisplay(int mistakes, engine::Random& random) {
  return PickInRange(RegularTextRange(mistakes), random);
}

Decorations DecorationsFor(int mistakes) {
  if (mistakes <= 3) return {true, true};
  if (mistakes <= 5) return {true, false};
  return {false, false};
}

}  // namespace rebus
