#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/box_assets.h"
#include "core/progress_records.h"
#include "engine/component.h"
#include "engine/player_prefs.h"

namespace rebus {

// The player's progress over the preferences store: coins, bought and free hints, box progress, daily
// flags and tutorial flags. Every change is written at once; the operations noted "flushes" also save.
class NewModePlayerDatabase : public engine::Component {
 public:
  // Works on the engine's preferences store.
  NewModePlayerDatabase() = default;
  // Works on the given store, which must outlive the database.
  explicit NewModePlayerDatabase(engine::PlayerPrefs& prefs);

  // The store this database works on.
  engine::PlayerPrefs& Prefs() const;

  // "money".
  int GetPlayersMoney() const;
  // Writes "money"; does not flush.
  void SetPlayersMoney(int moneyAmount);

  // Merges the bought hints of a regular-mode rebus into its record; flushes. (0, 0) clears both.
  void SetBoughtHints(int CurrentStage, int CurrentRebus, int whatsDrawnBought, int letterBought);
  // The stored record with exists = true, or zeros with exists = false.
  RegModeRebusHint GetBoughtHints(int CurrentStage, int CurrentRebus) const;

  // The key "NMOpenedBox" + boxNumber is present.
  bool CheckIfSavedBoxExists(int boxNumber) const;
  // The stored record, or {orderNumber = boxNumber, no rebuses} when there is none.
  OpenedBox GetOpenedBox(int boxNumber) const;
  // Rebus levelNumber (0-based) of the box's stored record is completed.
  bool CheckIfLevelCompletedBefore(int boxNumber, int levelNumber) const;
  // Fills newModeSaves with boxes 1..existingBoxesCount unless it already holds an element.
  void GetAllOpenedBoxes(int existingBoxesCount);
  // The progress record of a box asset (hint flags left false).
  OpenedBox ConvertBoxDataToJson(const PictavoNewModeUserPlaymode::BoxSO& box) const;
  // Stores the box's progress with its hint flags, flushes, and refreshes its newModeSaves entry.
  void SaveCurrentBox(const PictavoNewModeUserPlaymode::BoxSO& box);
  // Copies the stored completed flags into the box's rebuses.
  void SetSODataFromPreferences(PictavoNewModeUserPlaymode::BoxSO& boxSO) const;
  // Copies the stored bought flags of the rebus's cards into the rebus asset.
  void SetRebusDataFromPreferences(const PictavoNewModeUserPlaymode::BoxSO& boxSO,
                                   PictavoNewModeUserPlaymode::LevelSO& levelSO) const;
  // Writes "NMLastOpenedBox" and flushes unless boxNumber is below the stored value.
  void SaveLastOpenedBox(int boxNumber);
  // "NMLastOpenedBox".
  int GetLastOpenedBox() const;
  // Writes "AnimationShownBox" + boxNumber.
  void SetAnimationWasShown(int boxNumber, int animationState);
  // "AnimationShownBox" + boxNumber, or -1 when absent.
  int GetAnimationWasShown(int boxNumber) const;

  // Writes "currentDayDailyDone" and flushes.
  void SetCurrentDayDailyRebusDone(int done);
  // "currentDayDailyDone".
  int GetCurrentDayDailyRebusDone() const;
  // Writes 1 to "shouldOpenDailyRebus".
  void SetShouldOpenDailyRebus();
  // Writes 0 to "shouldOpenDailyRebus".
  void SetSHOULDNTOpenDailyRebus();
  // "shouldOpenDailyRebus" is not 0.
  bool GetShouldOpenDailyRebus() const;
  // Writes the record under "dailyModeHintOnDay_" + its date.
  void SetDailyModeHint(const DailyModeHint& dailyHint);
  // The stored record, or {dateOfRebus, zeros} when there is none.
  DailyModeHint GetDailyModeHint(const std::string& dateOfRebus) const;
  // Writes "calenarBrainWasShown".
  void SetCalendarBrainState(int state);
  // "calenarBrainWasShown".
  int GetCalendarBrainState() const;
  // Writes 1 to "menuBrainWasShown".
  void SetDailyRebusPopUpState();
  // "menuBrainWasShown".
  int GetDailyRebusPopUpState() const;

  // Writes 1 to "completedWholeOrigMode".
  void SetAllRebusesCompletedOrigMode();
  // "completedWholeOrigMode" is present and 1.
  bool GetAllRebusesCompletedOrigMode() const;
  // Writes "firstTutorialStart".
  void SetFirstTutorialOpened(int opened);
  // "firstTutorialStart".
  int GetFirstTutorialOpened() const;
  // Writes "buyCardTutorial".
  void SetBuyCardTutorialOpened(int opened);
  // "buyCardTutorial", created as 0 when absent.
  int GetBuyCardTutorialOpened();
  // Writes "hintTutorialOpened".
  void SetHintTutorialOpened(int hintTutorialStatus);
  // "hintTutorialOpened" is present and 2 (the tutorial was closed).
  bool GetHintTutorialOpened() const;
  // Adds 1 to "lvlCompleteCounter" while it is 2 or less.
  void SetLVLCompleteCounter();
  // "lvlCompleteCounter", created as 0 when absent.
  int GetLVLCompleteCounter();
  // Writes "fortuneWheelTutorial".
  void SetFortuneTutorialOpened(int fortuneTutorialStatus);
  // "fortuneWheelTutorial", created as 0 when absent.
  int GetFortuneTutorialOpened();
  // Writes 1 to "origModeFirstTutorial".
  void SetOrigModeFirstTutorialOpened();
  // "origModeFirstTutorial" is present and not 0.
  bool GetOriginalModeFirstTutorialOpened() const;

  // Loads hintStatus from "freeHints"; 3 of each kind when absent (nothing written).
  void GetHintStatus();
  // Writes hintStatus to "freeHints"; does not flush.
  void SetHintStatus();

  // Resets progress: keeps "money", writes "DailyD" from "D" and "reset" = 1, flushes, and loads scene 0
  // when the running engine has one.
  void ClearAllPlayerData();
  // Wipes everything: "reset" = 1 and "money" = 100 only, flushes, and loads scene 0 like a reset.
  void TestClearAll();

  // Saved state of every box; element i is box i + 1. Absent until GetAllOpenedBoxes.
  std::optional<std::vector<OpenedBox>> newModeSaves;
  // Free hints left, loaded by GetHintStatus.
  HintStatus hintStatus;

 private:
  void FinishReset();

  engine::PlayerPrefs* prefs_ = nullptr;
};

}  // namespace rebus
