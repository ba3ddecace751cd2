/*
 * Searches the in-memory boxes for the owner of a rebus or card, and tests whether a rebus has an
 * answer. Matching is by address, so a copy with equal fields is not found. The lists must hold no
 * null boxes or rebuses.
 */
#include "authoring/authoring_assets.h"

namespace PictavoNewMode {

BoxRef BoxOfLevel(const std::vector<BoxRef>& boxes, const LevelSO* level) {
  for (const BoxRef& box : boxes)
    for (const LevelRef& candidate : box->levelsInBox)
      if (candidate.get() == level) return box;
  return nullptr;
}

std::pair<BoxRef, LevelRef> OwnersOfCard(const std::vector<BoxRef>& boxes, const CardSO* card) {
  for (const BoxRef& box : boxes)
    for (const LevelRef& level : box->levelsInBox)
      for (const CardRef& candidate : level->cards)
        if (candidate.get() == card) return {box, level};
  return {nullptr, nullptr};
}

bool HasAnswer(const LevelSO& level) {
  return level.rightAnswer && !level.rightAnswer->empty();
}

}  // namespace PictavoNewMode
