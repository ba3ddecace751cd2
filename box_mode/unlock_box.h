#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
namespace rebus {
class AdsPort;
class NewModePlayerDatabase;
struct AdRewardEvents;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class GameStateChanger;

// Unlocking a box: by completing the box before it, or by four rewarded videos ("DoubleWin") in the unlock
// panel. Either way the first locked box in list order becomes accessible and gets its record; a pop-up
// announces it, and tapping the pop-up goes back to the list and plays the box's unlock animation (the
// state "Unlock" of an Animator on the box, when it has one).
class UnlockBox : public engine::Component {
 public:
  // Index of the locked box that was tapped.
  int targetBox = 0;
  // Videos watched in the panel since the last unlock by videos (0 … 4); lives only in this visit.
  int adsWatched = 0;
  // The panel is open (the back key then does not go back).
  bool opened = false;
  // Index of the box whose unlock animation is due, −1 when none.
  int unlockedBox = -1;
  float popUpAppearingSpeed = 0.5f;
  // The four check marks.
  std::vector<engine::GameObject*> uncheckedImages;
  std::vector<engine::GameObject*> checkedImages;
  // The panel, its buttons (switched together), the no-video notice, the new-box pop-up, the input blocker
  // and the dimming background.
  engine::GameObject* panel = nullptr;
  engine::GameObject* buttonWatch = nullptr;
  engine::GameObject* buttonBack = nullptr;
  engine::GameObject* test = nullptr;
  engine::GameObject* NoAdsAvailableGameObj = nullptr;
  engine::GameObject* newBoxUnlockedPopUp = nullptr;
  engine::GameObject* blockingItem = nullptr;
  engine::SpriteRenderer* darkBackground = nullptr;
  engine::Color darkBackgroundColor{0, 0, 0, 0.7f};

  BoxContainer* boxContainer = nullptr;
  engine::ScrollRect* scrollableArea = nullptr;
  GameStateChanger* gameStateChanger = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::AdsPort* ads = nullptr;
  // The ads controller's reward events; a "DoubleWin" video counts one step.
  rebus::AdRewardEvents* rewardEvents = nullptr;

  // An unlock animation has finished (the level view re-enables scrolling, the tutorial may follow).
  engine::Event<> OnPopUpBoxUnlockedDisplayed;

  // Opens the panel for a tapped locked box.
  void ClickedLockedBox(int boxNumber);
  // The watch button: a "DoubleWin" video when one is ready and the network is up, else the no-video notice.
  void ShowAds();
  // ClickedClose(false).
  void ClosePopUp();
  // Closes the panel (and, unless leaveBackground, the dimming background).
  void ClickedClose(bool leaveBackground);
  // Hides the no-video notice.
  void HideNoAdsAvailable();
  // The tap on the new-box pop-up: back to the list and the unlock animation (once per pop-up).
  void PopUpClicked();
  // The new-box pop-up has fully appeared and waits for its tap.
  bool PopUpWaiting() const;
  // One more video watched: check marks; on the fourth the first locked box is unlocked.
  void UpdateVisualOnAdWatched();
  // Makes the first locked box accessible and writes its record.
  void SaveBoxWasUnlocked();
  // Number of the first box of the list that is not accessible, −1 if none.
  int SelectLastUnOpenedBox(BoxContainer& container);
  // Shows the new-box pop-up behind the input blocker.
  engine::Task ShowGZPanelOnBoxUnlocked();
  // Plays the unlock of box `unlockedBox` in the list.
  void DisplayBoxWasUnlocked();
  // Scrolls the list to the box being unlocked.
  void SnapToLevelBeingUnlocked();
  // The fourth video's unlock, 2 s later: the pop-up.
  void UnlockedNewStage();
  // Shows the no-video notice.
  void OpenNoAdsAvailable();
  // Switches the panel's buttons.
  void ActivatePanelButtons(bool active);
  // The level view's unlock after the last rebus of box completedBoxNumber (from 1) is solved.
  void UnblockNewBox(int completedBoxNumber);
  // At quit: unlock animations still unshown count as shown, and the first-start tutorial as finished.
  static void SetAllAnimationsShown(rebus::NewModePlayerDatabase& db, int rebusesInLastBox);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task UnlockAfterVideos();
  engine::Task PopUpSequence();
  void ResetCheckMarks();
  rebus::NewModePlayerDatabase* Database();

  std::uint64_t rewardSubscription_ = 0;
  bool popUpClosing_ = false;
};

}  // namespace PictavoNewModeUserPlaymode
