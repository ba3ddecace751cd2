#pragma once

namespace rebus {

class NewModePlayerDatabase;

// The three regular-mode hints, in the order of the hint window's buttons.
enum class HintKind { Word = 1, FirstLetter = 2, Brain = 3 };

// How a hint was paid for.
enum class HintPaid {
  Free,            // a free hint of that kind was used
  Coins,           // the price was taken from "money"
  NotEnoughMoney,  // nothing changed: too few coins
};

// The fixed coin price of the brain hint.
inline constexpr int kBrainHintPrice = 250;

// Pays for a hint: a free one when the counter of that kind is above 0 (the counter drops and the counters
// are stored), else the price from "money" when there are enough coins. Reads db.hintStatus as loaded.
HintPaid PayForHint(NewModePlayerDatabase& db, HintKind kind, int price);

// The analytics event of a used hint.
const char* HintEventName(HintKind kind, bool free);

}  // namespace rebus
