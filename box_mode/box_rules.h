#pragma once

#include <vector>

#include "core/progress_records.h"
#include "engine/math.h"

namespace PictavoNewModeUserPlaymode {

// A box record counts as fully completed when it holds at least one rebus and every one is completed.
bool IsFullyCompleted(const rebus::OpenedBox& record);
// The unsolved rebuses shown on a box: 9 for a record without rebuses, else rebuses minus completed ones.
int CountLevelsLeft(const rebus::OpenedBox& record);
// Whether box boxNumber (from 1) is open at layout: box 1, a box whose previous box is fully completed in
// `saves` (element i = box i + 1), or a box with a record of its own.
bool IsBoxAccessible(int boxNumber, const std::vector<rebus::OpenedBox>& saves, bool hasOwnRecord);
// Index of the first box that is not fully completed, -1 when every box is.
int FirstUncompletedBox(const std::vector<rebus::OpenedBox>& saves);
// The list's scroll position that shows box `index` of `count`: 0 below index 2, else index / count.
float BoxListScrollValue(int index, int count);
// Number (from 1) of the first box in list order that is not accessible; -1 when all are.
int SelectLastUnOpenedBox(const std::vector<bool>& accessible);

// Whether card cardIndex (0-based) of the rebus at place (0-based) of box boxNumber is open when the rebus
// is laid out: the first card always; a bought card; every card of box 1; in box 2 cards 2 and 3 on places
// 0 to 2 and card 2 on places 3 to 5.
bool IsCardOpen(int boxNumber, int place, int cardIndex, bool bought);

// The price a card's lock shows. `set` false: the card keeps the price it has.
struct CardPrice {
  bool set = false;
  int lockPrice = 0;
  bool free = false;  // shown as the free price, lockPrice 0
};
// Prices of a rebus's cards by their open flags. Box 2: free, except the fourth card from place 6 on, which
// keeps its template price. Other boxes: each closed card costs 50 when it is the only closed one, 25 when
// two are closed and 10 when three or more are.
std::vector<CardPrice> CardPrices(int boxNumber, int place, const std::vector<bool>& opened);
// The lock background's colour: boxes 1 to 3, and box 4 on.
engine::Color LockColor(int boxNumber);

// The interstitial counter after a solve in box boxNumber: nothing in boxes 1 and 2 or offline; below 2 it
// counts up; at 2 an interstitial is shown when one is ready (the counter goes back to 0) or the counter
// stays at 2 so the next solve tries again.
struct AdCount {
  int adsWatched = 0;
  bool showInterstitial = false;
};
AdCount CountSolveForAds(int boxNumber, bool online, int adsWatched, bool interstitialReady);

}  // namespace PictavoNewModeUserPlaymode
