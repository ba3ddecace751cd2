/*
 * Reads and writes the player's progress in one key-value store: plain ints for coins, flags and
 * counters, serialised records for hints and boxes. Getters read the store on each call. Two
 * things live in memory besides: the box list newModeSaves, filled once and then updated by
 * SaveCurrentBox, and hintStatus, which GetHintStatus loads and SetHintStatus stores. Some setters
 * flush at once, while others only set the key and leave the flush to a later Save.
 */
#include "core/new_mode_player_database.h"

#include <algorithm>
#include <cassert>

#include "core/level_index.h"
#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "platform/log.h"
#include "platform/records.h"

namespace rebus {

using PictavoNewModeUserPlaymode::BoxSO;
using PictavoNewModeUserPlaymode::LevelSO;

namespace {

constexpr int kFreeHintsAtStart = 3;
constexpr int kLvlCompleteCounterMax = 3;
constexpr int kHintTutorialClosed = 2;
constexpr int kMoneyAfterWipe = 100;
constexpr int kFirstScene = 0;

// Reads a stored record; a value that does not parse counts as absent and is logged.
template <typename Record>
std::optional<Record> ReadStored(const engine::PlayerPrefs& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return std::nullopt;
  Record record;
  if (!platform::ReadRecord(prefs.GetString(key), record)) {
    platform::Logf("stored value of {} is not a valid record; ignored", key);
    return std::nullopt;
  }
  return record;
}

// Reads an int key, creating it with 0 when absent.
int GetOrCreateInt(engine::PlayerPrefs& prefs, const char* key) {
  // A first read leaves the key in the store, so the getters built on this also write.
  if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
  return prefs.GetInt(key);
}

}  // namespace

NewModePlayerDatabase::NewModePlayerDatabase(engine::PlayerPrefs& prefs) : prefs_(&prefs) {}

engine::PlayerPrefs& NewModePlayerDatabase::Prefs() const {
  // A store given at construction wins; otherwise the engine's current store is looked up at each
  // call.
  if (prefs_) return *prefs_;
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  assert(prefs && "the engine has no preferences store");
  return *prefs;
}

int NewModePlayerDatabase::GetPlayersMoney() const {
  return Prefs().GetInt(keys::kMoney);
}

void NewModePlayerDatabase::SetPlayersMoney(int moneyAmount) {
  // A negative amount is stored as 0. The key is written directly, without the wallet and without
  // a flush.
  Prefs().SetInt(keys::kMoney, std::max(0, moneyAmount));
}

// Merges a purchase into the stored record, so buying one hint keeps the other. A 1 sets its hint
// and two zeros clear both: with only the first hint stored, (0, 1) leaves both set, and (0, 0)
// then clears them.
void NewModePlayerDatabase::SetBoughtHints(int CurrentStage, int CurrentRebus, int whatsDrawnBought,
                                           int letterBought) {
  // The stage counts from 1 and the place from 0: stage 2, place 0 gives 2 * 9 + 0 − 8 = 10, right
  // after stage 1's last number, 9.
  const std::string key = keys::Numbered(keys::kRegularHintsPrefix, LevelIndex(CurrentStage, CurrentRebus));
  RegModeRebusHint stored = ReadStored<RegModeRebusHint>(Prefs(), key).value_or(RegModeRebusHint{});
  int w = stored.hintWhatsDrawn;
  int f = stored.hintFirstLetter;
  if (letterBought == 1) f = 1;
  if (whatsDrawnBought == 0 && letterBought == 0) {
    w = 0;
    f = 0;
  } else if (whatsDrawnBought == 1) {
    w = 1;
  }
  RegModeRebusHint record{false, CurrentStage, CurrentRebus, w, f};
  Prefs().SetString(key, platform::WriteRecord(record));
  Prefs().Save();
}

RegModeRebusHint NewModePlayerDatabase::GetBoughtHints(int CurrentStage, int CurrentRebus) const {
  const std::string key = keys::Numbered(keys::kRegularHintsPrefix, LevelIndex(CurrentStage, CurrentRebus));
  std::optional<RegModeRebusHint> stored = ReadStored<RegModeRebusHint>(Prefs(), key);
  if (!stored) return RegModeRebusHint{};
  // Set on every successful read, whatever the stored text held for it.
  stored->exists = true;
  return *stored;
}

bool NewModePlayerDatabase::CheckIfSavedBoxExists(int boxNumber) const {
  // Only the key's presence is tested; a record that does not parse still counts as saved, and
  // GetOpenedBox then returns a fresh one.
  return Prefs().HasKey(keys::Numbered(keys::kOpenedBoxPrefix, boxNumber));
}

OpenedBox NewModePlayerDatabase::GetOpenedBox(int boxNumber) const {
  const std::string key = keys::Numbered(keys::kOpenedBoxPrefix, boxNumber);
  std::optional<OpenedBox> stored = ReadStored<OpenedBox>(Prefs(), key);
  if (stored) return *stored;
  // An absent or unreadable record yields a box with just its number set. Nothing is written to
  // the store.
  OpenedBox fresh;
  fresh.orderNumber = boxNumber;
  return fresh;
}

bool NewModePlayerDatabase::CheckIfLevelCompletedBefore(int boxNumber, int levelNumber) const {
  if (!CheckIfSavedBoxExists(boxNumber)) return false;
  const OpenedBox box = GetOpenedBox(boxNumber);
  // levelNumber is an index from 0, unlike boxNumber. The saved record may hold fewer rebuses than
  // asked for, so both ends are checked.
  if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= box.rebuses.size()) return false;
  return box.rebuses[static_cast<size_t>(levelNumber)].completed;
}

void NewModePlayerDatabase::GetAllOpenedBoxes(int existingBoxesCount) {
  // A filled list is kept as it is, even when a later call passes a larger count.
  if (newModeSaves && !newModeSaves->empty()) return;
  newModeSaves.emplace();
  // Box n lands at position n − 1, the layout SaveCurrentBox relies on.
  for (int n = 1; n <= existingBoxesCount; ++n) newModeSaves->push_back(GetOpenedBox(n));
}

// The result is a record, not text; SaveCurrentBox serialises it. The hint flags are not copied
// here but added there.
OpenedBox NewModePlayerDatabase::ConvertBoxDataToJson(const BoxSO& box) const {
  OpenedBox record;
  record.orderNumber = box.boxNumber;
  for (const LevelSO& level : box.levelsInBox) {
    Rebuses rebus;
    rebus.inBoxOrder = level.inBoxOrder;
    rebus.completed = level.isCompleted;
    for (const auto& card : level.cards) rebus.cards.push_back(Cards{card.cardOrder, card.bought});
    record.rebuses.push_back(std::move(rebus));
  }
  record.opened = false;
  return record;
}

void NewModePlayerDatabase::SaveCurrentBox(const BoxSO& box) {
  OpenedBox record = ConvertBoxDataToJson(box);
  // One index serves both lists, because the conversion adds exactly one rebus per level, in the
  // same order.
  for (size_t i = 0; i < record.rebuses.size(); ++i) {
    record.rebuses[i].hint1Bought = box.levelsInBox[i].hint1Bought;
    record.rebuses[i].hint2Bought = box.levelsInBox[i].hint2Bought;
    record.rebuses[i].hint3Bought = box.levelsInBox[i].hint3Bought;
  }
  // The whole record is replaced, not merged. Whatever the passed box does not carry, such as
  // cards not loaded yet, is gone from the stored record, so stored progress must be in the box
  // before this call.
  Prefs().SetString(keys::Numbered(keys::kOpenedBoxPrefix, box.boxNumber), platform::WriteRecord(record));
  Prefs().Save();

  // Keep the in-memory list equal to the store. A list not yet filled stays absent (it is filled from the
  // store later); a list that is too short is extended from the store up to this box.
  if (!newModeSaves || newModeSaves->empty() || box.boxNumber < 1) return;
  const size_t position = static_cast<size_t>(box.boxNumber - 1);
  // With 2 entries and box 5, position is 4, so boxes 3, 4 and 5 are appended from the store.
  // Without this the assignment below would write past the end.
  while (newModeSaves->size() <= position) {
    newModeSaves->push_back(GetOpenedBox(static_cast<int>(newModeSaves->size()) + 1));
  }
  (*newModeSaves)[position] = GetOpenedBox(box.boxNumber);
}

void NewModePlayerDatabase::SetSODataFromPreferences(BoxSO& boxSO) const {
  if (!CheckIfSavedBoxExists(boxSO.boxNumber)) return;
  const OpenedBox stored = GetOpenedBox(boxSO.boxNumber);
  // Stops at the shorter list; levels beyond the saved ones keep their values. Only completion is
  // copied here, while bought cards come from SetRebusDataFromPreferences.
  for (size_t i = 0; i < boxSO.levelsInBox.size() && i < stored.rebuses.size(); ++i) {
    boxSO.levelsInBox[i].isCompleted = stored.rebuses[i].completed;
  }
}

void NewModePlayerDatabase::SetRebusDataFromPreferences(const BoxSO& boxSO, LevelSO& levelSO) const {
  if (!CheckIfSavedBoxExists(boxSO.boxNumber)) return;
  const OpenedBox stored = GetOpenedBox(boxSO.boxNumber);
  // inBoxOrder counts from 1, so 3 means index 2; an unset 0 becomes −1 and is rejected below.
  const int element = levelSO.inBoxOrder - 1;
  if (element < 0 || static_cast<size_t>(element) >= stored.rebuses.size()) return;
  const std::vector<Cards>& cards = stored.rebuses[static_cast<size_t>(element)].cards;
  // Cards pair up by position, not by cardOrder, so both lists must be in the same order. The
  // level's cards must be filled in first, since an empty list receives nothing.
  for (size_t i = 0; i < levelSO.cards.size() && i < cards.size(); ++i)
    levelSO.cards[i].bought = cards[i].bought;
}

void NewModePlayerDatabase::SaveLastOpenedBox(int boxNumber) {
  // The stored number never goes down: with 4 stored, saving 2 changes nothing.
  if (boxNumber < Prefs().GetInt(keys::kLastOpenedBox)) return;
  Prefs().SetInt(keys::kLastOpenedBox, boxNumber);
  Prefs().Save();
}

int NewModePlayerDatabase::GetLastOpenedBox() const {
  return Prefs().GetInt(keys::kLastOpenedBox);
}

void NewModePlayerDatabase::SetAnimationWasShown(int boxNumber, int animationState) {
  Prefs().SetInt(keys::Numbered(keys::kAnimationShownBoxPrefix, boxNumber), animationState);
}

int NewModePlayerDatabase::GetAnimationWasShown(int boxNumber) const {
  const std::string key = keys::Numbered(keys::kAnimationShownBoxPrefix, boxNumber);
  // −1 means that no state was stored for this box, which keeps it apart from a stored 0.
  return Prefs().HasKey(key) ? Prefs().GetInt(key) : -1;
}

void NewModePlayerDatabase::SetCurrentDayDailyRebusDone(int done) {
  Prefs().SetInt(keys::kCurrentDayDailyDone, done);
  Prefs().Save();
}

int NewModePlayerDatabase::GetCurrentDayDailyRebusDone() const {
  return Prefs().GetInt(keys::kCurrentDayDailyDone);
}

void NewModePlayerDatabase::SetShouldOpenDailyRebus() {
  Prefs().SetInt(keys::kShouldOpenDailyRebus, 1);
}

void NewModePlayerDatabase::SetSHOULDNTOpenDailyRebus() {
  Prefs().SetInt(keys::kShouldOpenDailyRebus, 0);
}

bool NewModePlayerDatabase::GetShouldOpenDailyRebus() const {
  return Prefs().GetInt(keys::kShouldOpenDailyRebus) != 0;
}

void NewModePlayerDatabase::SetDailyModeHint(const DailyModeHint& dailyHint) {
  // The date is part of the key, so each day has its own record and saving one day leaves the
  // others alone.
  Prefs().SetString(keys::kDailyHintPrefix + dailyHint.dateOfRebus, platform::WriteRecord(dailyHint));
}

DailyModeHint NewModePlayerDatabase::GetDailyModeHint(const std::string& dateOfRebus) const {
  std::optional<DailyModeHint> stored =
      ReadStored<DailyModeHint>(Prefs(), keys::kDailyHintPrefix + dateOfRebus);
  if (stored) return *stored;
  DailyModeHint fresh;
  // The date is filled in so that handing this record back to SetDailyModeHint stores it under the
  // same day's key.
  fresh.dateOfRebus = dateOfRebus;
  return fresh;
}

void NewModePlayerDatabase::SetCalendarBrainState(int state) {
  Prefs().SetInt(keys::kCalendarBrainWasShown, state);
}

int NewModePlayerDatabase::GetCalendarBrainState() const {
  return Prefs().GetInt(keys::kCalendarBrainWasShown);
}

void NewModePlayerDatabase::SetDailyRebusPopUpState() {
  Prefs().SetInt(keys::kMenuBrainWasShown, 1);
}

int NewModePlayerDatabase::GetDailyRebusPopUpState() const {
  return Prefs().GetInt(keys::kMenuBrainWasShown);
}

void NewModePlayerDatabase::SetAllRebusesCompletedOrigMode() {
  Prefs().SetInt(keys::kCompletedWholeOrigMode, 1);
}

bool NewModePlayerDatabase::GetAllRebusesCompletedOrigMode() const {
  // Only a stored 1 counts as completed; any other value reads as false.
  return Prefs().HasKey(keys::kCompletedWholeOrigMode) && Prefs().GetInt(keys::kCompletedWholeOrigMode) == 1;
}

void NewModePlayerDatabase::SetFirstTutorialOpened(int opened) {
  Prefs().SetInt(keys::kFirstTutorialStart, opened);
}

int NewModePlayerDatabase::GetFirstTutorialOpened() const {
  return Prefs().GetInt(keys::kFirstTutorialStart);
}

void NewModePlayerDatabase::SetBuyCardTutorialOpened(int opened) {
  Prefs().SetInt(keys::kBuyCardTutorial, opened);
}

int NewModePlayerDatabase::GetBuyCardTutorialOpened() {
  return GetOrCreateInt(Prefs(), keys::kBuyCardTutorial);
}

void NewModePlayerDatabase::SetHintTutorialOpened(int hintTutorialStatus) {
  Prefs().SetInt(keys::kHintTutorialOpened, hintTutorialStatus);
}

bool NewModePlayerDatabase::GetHintTutorialOpened() const {
  // Only status 2 reads as true; a tutorial stored with 0 or 1 still reads as false.
  return Prefs().HasKey(keys::kHintTutorialOpened) &&
         Prefs().GetInt(keys::kHintTutorialOpened) == kHintTutorialClosed;
}

void NewModePlayerDatabase::SetLVLCompleteCounter() {
  const int current = Prefs().GetInt(keys::kLvlCompleteCounter);
  // The counter saturates: calls take it from 0 to 1, 2 and 3, and a fourth leaves it at 3.
  if (current < kLvlCompleteCounterMax) Prefs().SetInt(keys::kLvlCompleteCounter, current + 1);
}

int NewModePlayerDatabase::GetLVLCompleteCounter() {
  return GetOrCreateInt(Prefs(), keys::kLvlCompleteCounter);
}

void NewModePlayerDatabase::SetFortuneTutorialOpened(int fortuneTutorialStatus) {
  Prefs().SetInt(keys::kFortuneWheelTutorial, fortuneTutorialStatus);
}

int NewModePlayerDatabase::GetFortuneTutorialOpened() {
  return GetOrCreateInt(Prefs(), keys::kFortuneWheelTutorial);
}

void NewModePlayerDatabase::SetOrigModeFirstTutorialOpened() {
  Prefs().SetInt(keys::kOrigModeFirstTutorial, 1);
}

bool NewModePlayerDatabase::GetOriginalModeFirstTutorialOpened() const {
  return Prefs().HasKey(keys::kOrigModeFirstTutorial) && Prefs().GetInt(keys::kOrigModeFirstTutorial) != 0;
}

void NewModePlayerDatabase::GetHintStatus() {
  std::optional<HintStatus> stored = ReadStored<HintStatus>(Prefs(), keys::kFreeHints);
  // Without a readable record each of the three values starts at 3. They reach the store only
  // through SetHintStatus.
  hintStatus = stored.value_or(HintStatus{kFreeHintsAtStart, kFreeHintsAtStart, kFreeHintsAtStart});
}

void NewModePlayerDatabase::SetHintStatus() {
  // Writes whatever hintStatus holds, so load it with GetHintStatus before changing and storing
  // it.
  Prefs().SetString(keys::kFreeHints, platform::WriteRecord(hintStatus));
}

void NewModePlayerDatabase::ClearAllPlayerData() {
  // Both values must be read before DeleteAll, which erases their keys.
  const int money = Prefs().GetInt(keys::kMoney);
  const int serverDay = Prefs().GetInt(keys::kServerDay);
  newModeSaves.reset();
  Prefs().DeleteAll();
  wallet::Set(Prefs(), money);
  // The old server day is carried over under the daily reward key; the server day key itself stays
  // deleted.
  Prefs().SetInt(keys::kDailyRewardDay, serverDay);
  // Set after the wipe, or DeleteAll would remove the mark too.
  Prefs().SetInt(keys::kReset, 1);
  Prefs().Save();
  FinishReset();
}

// Unlike ClearAllPlayerData, this sets the coins to a fixed 100 and carries no day over.
void NewModePlayerDatabase::TestClearAll() {
  newModeSaves.reset();
  Prefs().DeleteAll();
  Prefs().SetInt(keys::kReset, 1);
  wallet::Set(Prefs(), kMoneyAfterWipe);
  Prefs().Save();
  FinishReset();
}

void NewModePlayerDatabase::FinishReset() {
  engine::Engine* running = engine::Engine::TryGet();
  // Runs after the flush, so the reloaded scene starts from the wiped store. Without a running
  // engine or a first scene, the reset ends with the store alone.
  if (running && running->scenes().Find(kFirstScene)) engine::SceneManager::LoadScene(kFirstScene);
}

}  // namespace rebus
