#pragma once

#include <string>
#include <vector>

namespace rebus {

// Hints bought for one regular-mode rebus ("openedHintsRegularMode_" + level index).
struct RegModeRebusHint {
  bool exists = false;  // written false; set true by GetBoughtHints when the key was present
  int boxNumber = 0;    // the stage
  int rebusNumber = 0;  // place in the stage, 0-based
  int hintWhatsDrawn = 0;
  int hintFirstLetter = 0;
};

// One card of a box rebus.
struct Cards {
  int number = 0;
  bool bought = false;
};

// One rebus of a saved box.
struct Rebuses {
  int inBoxOrder = 0;
  std::vector<Cards> cards;
  bool completed = false;
  bool hint1Bought = false;
  bool hint2Bought = false;
  bool hint3Bought = false;
};

// The saved progress of one box ("NMOpenedBox" + box number).
struct OpenedBox {
  int orderNumber = 0;
  std::vector<Rebuses> rebuses;
  bool opened = false;  // always written false
};

// Hints used on one day's daily rebus ("dailyModeHintOnDay_" + date).
struct DailyModeHint {
  std::string dateOfRebus;
  int hintWhatsDrawn = 0;
  int hintFirstLetter = 0;
  int hint3Bought = 0;
};

// Free hints left, shared by all modes ("freeHints").
struct HintStatus {
  int hint1 = 0;  // whole word
  int hint2 = 0;  // first letter
  int hint3 = 0;  // brain hint
};

// Member lists for the plain record reader and writer (platform/records.h), in stored order.
template <class V>
void Fields(RegModeRebusHint& r, V& v) {
  v("exists", r.exists);
  v("boxNumber", r.boxNumber);
  v("rebusNumber", r.rebusNumber);
  v("hintWhatsDrawn", r.hintWhatsDrawn);
  v("hintFirstLetter", r.hintFirstLetter);
}
template <class V>
void Fields(Cards& r, V& v) {
  v("number", r.number);
  v("bought", r.bought);
}
template <class V>
void Fields(Rebuses& r, V& v) {
  v("inBoxOrder", r.inBoxOrder);
  v("cards", r.cards);
  v("completed", r.completed);
  v("hint1Bought", r.hint1Bought);
  v("hint2Bought", r.hint2Bought);
  v("hint3Bought", r.hint3Bought);
}
template <class V>
void Fields(OpenedBox& r, V& v) {
  v("orderNumber", r.orderNumber);
  v("rebuses", r.rebuses);
  v("opened", r.opened);
}
template <class V>
void Fields(DailyModeHint& r, V& v) {
  v("dateOfRebus", r.dateOfRebus);
  v("hintWhatsDrawn", r.hintWhatsDrawn);
  v("hintFirstLetter", r.hintFirstLetter);
  v("hint3Bought", r.hint3Bought);
}
template <class V>
void Fields(HintStatus& r, V& v) {
  v("hint1", r.hint1);
  v("hint2", r.hint2);
  v("hint3", r.hint3);
}

}  // namespace rebus
