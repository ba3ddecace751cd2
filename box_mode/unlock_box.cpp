/*
 * Unlocks the next box, either after four rewarded videos or when a box is completed. Both routes
 * save the unlock first through SaveBoxWasUnlocked and then show the congratulation pop-up;
 * tapping that runs PopUpSequence, which returns to the boxes and plays the unlock animation. The
 * index of the box to animate waits in unlockedBox between these steps and is used up by
 * DisplayBoxWasUnlocked. Box numbers start at 1, while targetBox, unlockedBox and the spawnedBoxes
 * positions start at 0.
 */
#include "box_mode/unlock_box.h"

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/game_state_changer.h"
#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/audio_m.h"

namespace PictavoNewModeUserPlaymode {
namespace {

constexpr char kUnlockPlacement[] = "DoubleWin";
constexpr char kUnlockState[] = "Unlock";

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Includes colliders on inactive children, so a hidden part of a button has the right state when
// it is shown later.
void Touchable(engine::GameObject* object, bool on) {
  if (!object) return;
  for (auto* collider : object->GetComponentsInChildren<engine::BoxCollider>(true)) collider->SetEnabled(on);
}

}  // namespace

void UnlockBox::OnEnable() {
  if (!boxContainer) boxContainer = engine::FindObjectOfType<BoxContainer>(true);
  if (rewardEvents)
    rewardSubscription_ =
        rewardEvents->OnWatchedAdToUnlockBox.Subscribe([this] { UpdateVisualOnAdWatched(); });
}

void UnlockBox::OnDisable() {
  if (rewardEvents) rewardEvents->OnWatchedAdToUnlockBox.Unsubscribe(rewardSubscription_);
  rewardSubscription_ = 0;
}

rebus::NewModePlayerDatabase* UnlockBox::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void UnlockBox::ClickedLockedBox(int boxNumber) {
  opened = true;
  // Turns the box number into a position: box 3 gives 2.
  targetBox = boxNumber - 1;
  if (darkBackground) {
    darkBackground->gameObject().SetActive(true);
    darkBackground->transform().SetLocalScale(engine::Vec3::One());
    // Starts fully transparent and fades to the configured alpha, because the background may still
    // carry its full colour from the last closing.
    darkBackground->color = darkBackgroundColor.WithAlpha(0);
    engine::DoFade(*darkBackground, darkBackgroundColor.a, popUpAppearingSpeed);
  }
  platform::Logf("trying to open box {0}", boxNumber);
  if (panel) {
    panel->SetActive(true);
    engine::DoScale(panel->transform(), 1.f, popUpAppearingSpeed).SetEase(engine::Ease::OutBack);
  }
}

void UnlockBox::ShowAds() {
  // Starting the video counts nothing. Progress is made in UpdateVisualOnAdWatched, when the
  // reward event arrives. Without a port, a network or a ready video, the notice is shown instead.
  if (ads && platform::IsNetworkReachable() && ads->IsRewardedVideoAvailable(kUnlockPlacement)) {
    ads->ShowRewardedVideo(kUnlockPlacement);
    return;
  }
  OpenNoAdsAvailable();
}

void UnlockBox::OpenNoAdsAvailable() {
  if (!NoAdsAvailableGameObj) return;
  NoAdsAvailableGameObj->SetActive(true);
  // The buttons behind the notice stay dead until HideNoAdsAvailable has finished its shrink.
  ActivatePanelButtons(false);
  engine::DoScale(NoAdsAvailableGameObj->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}

void UnlockBox::HideNoAdsAvailable() {
  if (!NoAdsAvailableGameObj) return;
  engine::Weak<UnlockBox> self(this);
  engine::DoScale(NoAdsAvailableGameObj->transform(), engine::Vec3(0, 0, 1), 0.4f)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self] {
        if (UnlockBox* u = self.Get()) {
          Show(u->NoAdsAvailableGameObj, false);
          u->ActivatePanelButtons(true);
        }
      });
}

void UnlockBox::ActivatePanelButtons(bool active) {
  for (engine::GameObject* button : {buttonWatch, buttonBack, test}) Touchable(button, active);
}

void UnlockBox::ClosePopUp() {
  ClickedClose(false);
}

void UnlockBox::ClickedClose(bool leaveBackground) {
  platform::Log("closing openBox panel");
  engine::Weak<UnlockBox> self(this);
  // Shared by both endings: it runs when the panel has shrunk, or at once when there is no panel.
  // Until then opened stays true and targetBox keeps its value.
  auto finish = [self, leaveBackground] {
    UnlockBox* u = self.Get();
    if (!u) return;
    if (!leaveBackground && u->darkBackground) {
      // The background is hidden by zero scale, so its colour can be put back after the fade
      // without becoming visible.
      u->darkBackground->transform().SetLocalScale(engine::Vec3(0, 0, 0));
      u->darkBackground->color = u->darkBackgroundColor;
    }
    u->ActivatePanelButtons(true);
    u->targetBox = 0;
    u->opened = false;
  };
  if (!leaveBackground && darkBackground) engine::DoFade(*darkBackground, 0, popUpAppearingSpeed);
  if (panel) {
    engine::DoScale(panel->transform(), 0.f, popUpAppearingSpeed)
        .SetEase(engine::Ease::InBack)
        .OnComplete(finish);
  } else {
    finish();
  }
}

void UnlockBox::UpdateVisualOnAdWatched() {
  // Marks are redrawn from the first on each call. With 3 videos counted, the next makes 4: all
  // four positions are ticked, the counter returns to 0 for the next box and the unlock begins.
  adsWatched = std::min(adsWatched + 1, 4);
  for (int i = 0; i < adsWatched; ++i) {
    if (i < static_cast<int>(uncheckedImages.size())) Show(uncheckedImages[static_cast<size_t>(i)], false);
    if (i < static_cast<int>(checkedImages.size())) Show(checkedImages[static_cast<size_t>(i)], true);
  }
  if (adsWatched < 4) return;
  adsWatched = 0;
  ActivatePanelButtons(false);
  // Saved before the two-second wait, so leaving during the pause or the animation does not lose
  // the earned box.
  SaveBoxWasUnlocked();
  StartTask(UnlockAfterVideos());
}

engine::Task UnlockBox::UnlockAfterVideos() {
  co_await engine::WaitSeconds(2.f);
  UnlockedNewStage();
}

void UnlockBox::UnlockedNewStage() {
  platform::Logf("user unlocked box {0}", targetBox);
  StartTask(ShowGZPanelOnBoxUnlocked());
}

// Despite its name, returns the number of the first box in spawn order that is not accessible, or
// -1 when there is none.
int UnlockBox::SelectLastUnOpenedBox(BoxContainer& container) {
  for (Box* box : container.spawnedBoxes)
    if (box && !box->accessible) return box->boxNumber;
  return -1;
}

void UnlockBox::SaveBoxWasUnlocked() {
  if (!boxContainer) return;
  const int number = SelectLastUnOpenedBox(*boxContainer);
  // Also catches the -1 of a search without result; unlockedBox then keeps its earlier value.
  // Number 3 passes when three boxes exist and leads to position 2.
  if (number < 1 || number > static_cast<int>(boxContainer->spawnedBoxes.size())) return;
  boxContainer->spawnedBoxes[static_cast<size_t>(number - 1)]->accessible = true;
  rebus::NewModePlayerDatabase* db = Database();
  if (BoxSO* asset = boxContainer->BoxAt(number - 1); db && asset) db->SaveCurrentBox(*asset);
  unlockedBox = number - 1;
  platform::Logf("saved box {0} was unlocked", unlockedBox);
}

void UnlockBox::UnblockNewBox(int completedBoxNumber) {
  // State 0 marks the animation as pending for the completed box. DisplayBoxWasUnlocked later
  // writes 1 under the number before the unlocked box, which is the same entry.
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetAnimationWasShown(completedBoxNumber, 0);
  SaveBoxWasUnlocked();
  // The number of the completed box is also the position of the one after it: completing box 2
  // points at position 2, which is box 3. This replaces the value set by the save.
  unlockedBox = completedBoxNumber;
  StartTask(ShowGZPanelOnBoxUnlocked());
}

engine::Task UnlockBox::ShowGZPanelOnBoxUnlocked() {
  // Stays up beyond this task; PopUpSequence takes it away once the unlock animation has had its
  // time.
  Show(blockingItem, true);
  if (!newBoxUnlockedPopUp) co_return;
  popUpClosing_ = false;
  newBoxUnlockedPopUp->SetActive(true);
  newBoxUnlockedPopUp->transform().SetLocalScale(engine::Vec3(0, 0, 0));
  co_await engine::NextFrame();
  engine::DoScale(newBoxUnlockedPopUp->transform(), 1.f, popUpAppearingSpeed);
  co_await engine::WaitSeconds(popUpAppearingSpeed);
  platform::Log("gz appeared");
}

void UnlockBox::PopUpClicked() {
  if (popUpClosing_ || !newBoxUnlockedPopUp || !newBoxUnlockedPopUp->activeSelf()) return;
  // Set before the task starts, so a second tap cannot launch the sequence twice. It is cleared at
  // the end of the sequence and when a new pop-up opens.
  popUpClosing_ = true;
  StartTask(PopUpSequence());
}

bool UnlockBox::PopUpWaiting() const {
  // The growth counts as finished from 0.999 on, which allows for rounding in the animated scale.
  return !popUpClosing_ && newBoxUnlockedPopUp && newBoxUnlockedPopUp->activeInHierarchy() &&
         newBoxUnlockedPopUp->transform().localScale().x >= 0.999f;
}

engine::Task UnlockBox::PopUpSequence() {
  engine::Color blockerColor;
  auto* blocker = blockingItem ? blockingItem->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (blocker) {
    blockerColor = blocker->color;
    // The blocker becomes transparent but stays active, so the boxes show through while it remains
    // in place.
    blocker->color = blocker->color.WithAlpha(0);
  }
  // Has to come before DisplayBoxWasUnlocked, which resets the index that the scroll position is
  // computed from.
  SnapToLevelBeingUnlocked();
  if (gameStateChanger) {
    gameStateChanger->GoBack();
    gameStateChanger->GoBack();
  }
  if (newBoxUnlockedPopUp) {
    engine::DoScale(newBoxUnlockedPopUp->transform(), 0.f, popUpAppearingSpeed);
    co_await engine::WaitSeconds(popUpAppearingSpeed);
    newBoxUnlockedPopUp->SetActive(false);
  }
  // A panel with a non-zero scale is still open, as after the video route. Its marks are reset
  // only once it has shrunk, so the player does not see the ticks vanish.
  if (panel && panel->transform().localScale().x != 0.f) {
    ClickedClose(false);
    co_await engine::WaitSeconds(popUpAppearingSpeed);
    ResetCheckMarks();
  }
  // Kept because the next call sets unlockedBox to -1, while the clip length still has to be
  // looked up.
  const int shown = unlockedBox;
  DisplayBoxWasUnlocked();
  float clip = 0.f;
  if (boxContainer && shown >= 0 && shown < static_cast<int>(boxContainer->spawnedBoxes.size()))
    if (auto* animator =
            boxContainer->spawnedBoxes[static_cast<size_t>(shown)]->GetComponent<engine::Animator>())
      clip = animator->StateLength(kUnlockState);
  // Holds the event and the release of the blocker until the clip is over. Without an animator or
  // a valid position the length is 0.
  co_await engine::WaitSeconds(clip);
  OnPopUpBoxUnlockedDisplayed.Invoke();
  Show(blockingItem, false);
  if (blocker) blocker->color = blockerColor;
  popUpClosing_ = false;
}

void UnlockBox::ResetCheckMarks() {
  for (auto* mark : uncheckedImages) Show(mark, true);
  for (auto* mark : checkedImages) Show(mark, false);
}

void UnlockBox::DisplayBoxWasUnlocked() {
  const int index = unlockedBox;
  // Taken once: a repeated call finds -1 and does nothing.
  unlockedBox = -1;
  if (!boxContainer || index < 0 || index >= static_cast<int>(boxContainer->spawnedBoxes.size())) {
    // No box after the completed one (the last box, or every later box already open): nothing to show.
    return;
  }
  Box* box = boxContainer->spawnedBoxes[static_cast<size_t>(index)];
  if (box->boxSprite) box->boxSprite->ChangeChains();
  if (auto* animator = box->GetComponent<engine::Animator>()) animator->Play(kUnlockState);
  if (auto* audio = engine::FindObjectOfType<rebus::AudioM>(true)) audio->onPlayPop();
  box->accessible = true;
  box->UpdateSprite();
  platform::Logf("displaying box {0} animation", index);
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetAnimationWasShown(box->boxNumber - 1, 1);
}

void UnlockBox::SnapToLevelBeingUnlocked() {
  if (!scrollableArea || !boxContainer || boxContainer->boxes.empty()) return;
  platform::Logf("starting scroll value is {0}", scrollableArea->normalizedPosition());
  // The position's share of the box count: with 5 boxes, position 2 gives 1/5 × 2 = 0.4.
  const float value = 1.f / static_cast<float>(boxContainer->boxes.size()) * static_cast<float>(unlockedBox);
  platform::Logf("snapping scroll to value {0}", value);
  scrollableArea->SetNormalizedPosition(value);
}

void UnlockBox::SetAllAnimationsShown(rebus::NewModePlayerDatabase& db, int rebusesInLastBox) {
  for (int n = 1; n <= rebusesInLastBox; ++n) {
    const int state = db.GetAnimationWasShown(n);
    // State -1 ends the walk at the first such entry. Pending entries, state 0, become 1, and
    // other values stay as they are.
    if (state == -1) break;
    if (state == 0) db.SetAnimationWasShown(n, 1);
  }
  // OpenFirstStartLowTutorial treats 2 as already seen, so the first-start band will not open
  // after this.
  db.SetFirstTutorialOpened(2);
  platform::Log("quit");
}

}  // namespace PictavoNewModeUserPlaymode
