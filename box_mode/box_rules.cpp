/*
 * Holds the box mode's decisions as functions without state: which boxes and cards are open, what
 * a closed card costs, where the list scrolls and when an interstitial is due. Saves, flags and
 * counters come in as arguments and results go back by value. IsFullyCompleted is the shared test
 * behind box access and the search for the first uncompleted box.
 */
#include "box_mode/box_rules.h"

#include <algorithm>

namespace PictavoNewModeUserPlaymode {

bool IsFullyCompleted(const rebus::OpenedBox& record) {
  return !record.rebuses.empty() && std::all_of(record.rebuses.begin(), record.rebuses.end(),
                                                [](const rebus::Rebuses& r) { return r.completed; });
}

int CountLevelsLeft(const rebus::OpenedBox& record) {
  if (record.rebuses.empty()) return 9;
  const auto done = std::count_if(record.rebuses.begin(), record.rebuses.end(),
                                  [](const rebus::Rebuses& r) { return r.completed; });
  return static_cast<int>(record.rebuses.size() - static_cast<size_t>(done));
}

bool IsBoxAccessible(int boxNumber, const std::vector<rebus::OpenedBox>& saves, bool hasOwnRecord) {
  if (boxNumber == 1 || hasOwnRecord) return true;
  // Box 3 looks at saves[1], the record of box 2; box number 0 would give -2 and is refused.
  const int previous = boxNumber - 2;
  return previous >= 0 && previous < static_cast<int>(saves.size()) &&
         IsFullyCompleted(saves[static_cast<size_t>(previous)]);
}

int FirstUncompletedBox(const std::vector<rebus::OpenedBox>& saves) {
  for (size_t i = 0; i < saves.size(); ++i)
    if (!IsFullyCompleted(saves[i])) return static_cast<int>(i);
  return -1;
}

float BoxListScrollValue(int index, int count) {
  if (index < 2 || count <= 0) return 0.f;
  // Index 3 of 12 boxes gives 0.25.
  return 1.f / static_cast<float>(count) * static_cast<float>(index);
}

int SelectLastUnOpenedBox(const std::vector<bool>& accessible) {
  for (size_t i = 0; i < accessible.size(); ++i)
    if (!accessible[i]) return static_cast<int>(i) + 1;
  return -1;
}

bool IsCardOpen(int boxNumber, int place, int cardIndex, bool bought) {
  if (cardIndex == 0 || bought || boxNumber == 1) return true;
  if (boxNumber != 2) return false;
  if (place <= 2) return cardIndex <= 2;
  if (place <= 5) return cardIndex <= 1;
  return false;
}

std::vector<CardPrice> CardPrices(int boxNumber, int place, const std::vector<bool>& opened) {
  std::vector<CardPrice> prices(opened.size());
  if (boxNumber == 2) {
    // Box 2 is priced without looking at the open flags; i == 3 is the fourth card.
    for (size_t i = 0; i < prices.size(); ++i)
      if (place <= 5 || i != 3) prices[i] = {true, 0, true};
    return prices;
  }
  const auto closed = std::count(opened.begin(), opened.end(), false);
  if (closed == 0) return prices;
  // With one card of four open, three are closed and show 10 each; opening another raises the
  // remaining two to 25, and the last one costs 50.
  const int price = closed == 1 ? 50 : closed == 2 ? 25 : 10;
  for (size_t i = 0; i < prices.size(); ++i)
    if (!opened[i]) prices[i] = {true, price, false};
  return prices;
}

engine::Color LockColor(int boxNumber) {
  return engine::Color::FromBytes(74, 109, 111, boxNumber <= 3 ? 233 : 250);
}

AdCount CountSolveForAds(int boxNumber, bool online, int adsWatched, bool interstitialReady) {
  if (boxNumber <= 2 || !online) return {adsWatched, false};
  // Starting from 0, two solves give 1 and 2, and the third shows the interstitial if one is
  // ready.
  if (adsWatched < 2) return {adsWatched + 1, false};
  if (interstitialReady) return {0, true};
  return {adsWatched, false};
}

}  // namespace PictavoNewModeUserPlaymode
