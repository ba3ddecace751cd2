/*
 * Settles the cost of a hint, using up a free use before touching coins, and picks the analytics
 * event name for the two cases.
 */
#include "regular_mode/hint_payment.h"

#include "core/new_mode_player_database.h"
#include "core/wallet.h"

namespace rebus {

namespace {
int& FreeCounter(HintStatus& status, HintKind kind) {
  switch (kind) {
    case HintKind::Word:
      return status.hint1;
    case HintKind::FirstLetter:
      return status.hint2;
    case HintKind::Brain:
      break;
  }
  // Brain breaks out of the switch to here, so each kind yields a reference that the caller can
  // decrement in place.
  return status.hint3;
}
}  // namespace

HintPaid PayForHint(NewModePlayerDatabase& db, HintKind kind, int price) {
  int& counter = FreeCounter(db.hintStatus, kind);
  if (counter > 0) {
    --counter;
    db.SetHintStatus();
    return HintPaid::Free;
  }
  // The counters are untouched on this path, so a failed spend leaves db.hintStatus as it was.
  if (!wallet::TrySpend(db.Prefs(), price)) return HintPaid::NotEnoughMoney;
  return HintPaid::Coins;
}

const char* HintEventName(HintKind kind, bool free) {
  switch (kind) {
    case HintKind::Word:
      return free ? "User_used_free_hint_Show_full_word" : "User_used_hint_Show_full_word";
    case HintKind::FirstLetter:
      return free ? "User_used_free_hint_Show_first_letter" : "User_used_hint_Show_first_letter";
    case HintKind::Brain:
      break;
  }
  return free ? "User_used_free_hint_Brain" : "User_used_hint_Brain";
}

}  // namespace rebus
