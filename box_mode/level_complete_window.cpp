/*
 * Plays the window shown after a solve and the button block that ends it. Enabling the window
 * starts Run, which uses canAddReward once to pick a path: with a reward it shows the button block
 * and waits, without one a timed sequence lifts and hides the window unaided. On the first path a
 * button or the arriving double reward reaches HideBlock, which calls the window's
 * FinishLevelComplete. Both paths end in Hide, where WindowClosed hands control back to the level
 * code.
 */
#include "box_mode/level_complete_window.h"

#include <cmath>

#include "box_mode/box_congratulations.h"
#include "box_mode/box_scene_calls.h"
#include "box_mode/complete_level.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/level_to_load.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/audio_m.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {
namespace {

constexpr char kDoublePlacement[] = "DoubleWinLevelComplete";

}  // namespace

// These places must be captured before Run moves anything, because Run, Lift and OnDisable all
// return the objects to them.
void LevelCompleteWindow::Awake() {
  if (background) bgRest_ = background->transform().localPosition();
  if (gzText) textRest_ = gzText->transform().localPosition();
  if (coinsGO) coinRest_ = coinsGO->transform().localPosition();
}

void LevelCompleteWindow::OnEnable() {
  opened = true;
  hiding_ = false;
  // Run spends this copy, not the flag in completeLevel. With no completeLevel the window plays
  // the repeated-solve path.
  canAddReward = completeLevel && completeLevel->canGiveReward;
  if (gameStateChanger) {
    gameStateChanger->HideButtons();
    gameStateChanger->EnableBlockingItem(false);
  }
  if (levelToLoad) levelToLoad->BlockScroll();
  StartTask(Run());
}

// Tweens are killed before the positions are reset, since a running tween would pull the object
// off its rest place again. The next showing then starts from the captured places even when this
// one was cut short.
void LevelCompleteWindow::OnDisable() {
  if (background) {
    engine::KillTweens(background);
    background->transform().SetLocalPosition(bgRest_);
  }
  if (gzText) {
    engine::KillTweens(gzText);
    gzText->transform().SetLocalPosition(textRest_);
  }
  if (coinsGO) {
    engine::KillTweens(coinsGO);
    coinsGO->transform().SetLocalPosition(coinRest_);
    coinsGO->SetActive(false);
  }
  ShowObject(starParticles, false);
  if (buttons) buttons->gameObject().SetActive(false);
  opened = false;
}

engine::Task LevelCompleteWindow::Run() {
  if (!background || !gzText) co_return;
  background->SetActive(true);
  background->transform().SetLocalPosition(bgRest_);
  gzText->transform().SetLocalPosition(textRest_);
  ShowObject(coinsGO, false);
  ShowObject(starParticles, false);
  if (buttons) buttons->gameObject().SetActive(false);
  engine::DoLocalMove(background->transform(), windowPosition, bgDropSpeed)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(background);
  // The wait equals the drop's duration, so the text and the stars start once the panel has
  // landed.
  co_await engine::WaitSeconds(bgDropSpeed);
  // Both paths below tween only the text's x, so the extra 0.17 of height stays until Lift
  // completes or OnDisable restores the rest place.
  gzText->transform().SetLocalPosition({textRest_.x, textRest_.y + 0.17f, textRest_.z});
  ShowObject(starParticles, true);

  LevelSO* rebus = levelToLoad ? levelToLoad->currentLevel : nullptr;
  if (auto* text = gzText->GetComponent<engine::TextMesh>()) {
    text->text = std::string(SelectGZText(rebus ? rebus->mistakesDone : 0, engine::Engine::Get().random()));
  }
  // Cleared only after SelectGZText has read it, so the count starts from zero for the next solve.
  if (rebus) rebus->mistakesDone = 0;

  // This path starts no closing sequence: the window stays up until the button block calls
  // FinishLevelComplete.
  if (canAddReward) {
    canAddReward = false;
    engine::DoLocalMoveX(gzText->transform(), gzTextCentre, gzTextSlideSpeedFast)
        .SetEase(engine::Ease::OutBack, 0.7f)
        .SetTarget(gzText);
    if (coinsGO) {
      coinsGO->SetActive(true);
      if (coinsText) coinsText->text = "+10";
      if (auto* audio = BoxAudio()) audio->onPlayCoin();
      engine::DoLocalMoveY(coinsGO->transform(), -0.356f, 0.3f)
          .SetEase(engine::Ease::OutBack)
          .SetTarget(coinsGO);
    }
    if (buttons) buttons->gameObject().SetActive(true);
    co_return;
  }
  // A repeated solve: the text crosses the window, then the window lifts by itself.
  engine::Weak<LevelCompleteWindow> self(this);
  // With the default speeds the text moves for 0.4 + 2.5 + 0.4 s and pauses for 0.2 s, so Lift
  // starts at 3.5 s and Hide runs at 4 s, when the panel's 0.5 s lift is over. The weak handle
  // turns the callbacks into no-ops if the window is gone by then.
  engine::Sequence s = engine::NewSequence();
  s.Append(engine::DoLocalMoveX(gzText->transform(), -gzTextOffset, gzTextSlideSpeedFast))
      .Append(engine::DoLocalMoveX(gzText->transform(), gzTextOffset, gzTextSlideSpeedSlow)
                  .SetEase(engine::Ease::Linear))
      .Append(engine::DoLocalMoveX(gzText->transform(), std::abs(textRest_.x), gzTextSlideSpeedFast))
      .AppendInterval(0.2f)
      .AppendCallback([self] {
        if (LevelCompleteWindow* w = self.Get()) w->Lift();
      })
      .AppendInterval(bgDropSpeed)
      .AppendCallback([self] {
        if (LevelCompleteWindow* w = self.Get()) w->Hide();
      });
}

// The text goes back to its rest place only when the lift completes, so it does not jump while the
// panel is still moving.
void LevelCompleteWindow::Lift() {
  if (!background) return;
  engine::Weak<LevelCompleteWindow> self(this);
  engine::DoLocalMove(background->transform(), bgRest_, bgDropSpeed)
      .SetEase(engine::Ease::InBack)
      .SetTarget(background)
      .OnComplete([self] {
        LevelCompleteWindow* w = self.Get();
        if (w && w->gzText) w->gzText->transform().SetLocalPosition(w->textRest_);
      });
}

// With the default bgDropSpeed everything starts to leave at 0.2 s and Hide runs at 0.7 s. The
// coin line's 0.3 s and the text's 0.4 s slides fit inside that 0.5 s lift, so a smaller
// bgDropSpeed would cut them off.
void LevelCompleteWindow::FinishLevelComplete() {
  engine::Weak<LevelCompleteWindow> self(this);
  engine::Sequence s = engine::NewSequence();
  s.AppendInterval(0.2f).AppendCallback([self] {
    LevelCompleteWindow* w = self.Get();
    if (!w) return;
    if (engine::GameObject* coins = w->coinsGO) {
      engine::Weak<engine::GameObject> line(coins);
      engine::DoLocalMoveY(coins->transform(), 0.356f, 0.3f)
          .SetEase(engine::Ease::InBack)
          .SetTarget(coins)
          .OnComplete([line] { ShowObject(line.Get(), false); });
    }
    if (w->gzText) {
      engine::DoLocalMoveX(w->gzText->transform(), w->gzText->transform().localPosition().x + 5, 0.4f)
          .SetEase(engine::Ease::InBack)
          .SetTarget(w->gzText);
    }
    w->Lift();
    if (w->completeLevel) w->completeLevel->FinishLevelComplete();
  });
  s.AppendInterval(bgDropSpeed).AppendCallback([self] {
    if (LevelCompleteWindow* w = self.Get()) w->Hide();
  });
}

// The guard is set first and cleared only by OnEnable, so a second call during the same showing
// does nothing and WindowClosed is not repeated. That call comes last, after the game's buttons
// and the flags have been put back.
void LevelCompleteWindow::Hide() {
  if (hiding_) return;
  hiding_ = true;
  gameObject().SetActive(false);
  if (gameStateChanger) gameStateChanger->ShowButtons();
  canAddReward = false;
  opened = false;
  if (completeLevel) completeLevel->WindowClosed();
}

void LevelCompleteButton::OnEnable() {
  hiding_ = false;
  if (rewardEvents)
    rewardSubscription_ =
        rewardEvents->OnDoubleLVLCompleteReceived.Subscribe([this] { ReceiveDoubleLVLCompleteWin(); });
  SetTouchable(buttonBack, false);
  for (engine::GameObject* button : {buttonX2, noTY, buttonNext}) ShowObject(button, false);
  // Without an open box the number falls back to 1, which leads to the plain next button.
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  StartTask(Offer(box ? box->boxNumber : 1));
}

// A zero id means no subscription. HideBlock unsubscribes and zeroes the id too, so whichever runs
// first does the work and the other skips it.
void LevelCompleteButton::OnDisable() {
  if (rewardEvents && rewardSubscription_)
    rewardEvents->OnDoubleLVLCompleteReceived.Unsubscribe(rewardSubscription_);
  rewardSubscription_ = 0;
}

engine::Task LevelCompleteButton::Offer(int boxNumber) {
  if (boxNumber >= 3) {
    if (buttonX2) {
      buttonX2->SetActive(true);
      // Availability is read once, as the button appears; ClickButtonx2 asks again, because the
      // video or the network may be gone by the time of the press.
      rebus::ui::SetInteractable(
          buttonX2, platform::IsNetworkReachable() && ads && ads->IsRewardedVideoAvailable(kDoublePlacement));
    }
    co_await engine::WaitSeconds(2.f);
    ShowObject(noTY, true);
    co_return;
  }
  co_await engine::WaitSeconds(0.5f);
  ShowObject(buttonNext, true);
}

// buttonX2 is left out on purpose of the result: from box 3 on this returns false for the first 2
// s, while only the double offer is up.
bool LevelCompleteButton::AnyButtonShown() const {
  for (engine::GameObject* button : {noTY, buttonNext})
    if (button && button->activeInHierarchy()) return true;
  return false;
}

void LevelCompleteButton::ClickButtonx2() {
  if (ads && platform::IsNetworkReachable() && ads->IsRewardedVideoAvailable(kDoublePlacement))
    ads->ShowRewardedVideo(kDoublePlacement);
}

// A reward that arrives once the block is closing is ignored. The "+20" is set before HideBlock,
// so it is on the coin line while that slides away.
void LevelCompleteButton::ReceiveDoubleLVLCompleteWin() {
  if (hiding_) return;
  if (window && window->coinsText) window->coinsText->text = "+20";
  if (completeLevel) completeLevel->ReceiveDoubleLVLCompleteWin();
  HideBlock();
}

void LevelCompleteButton::ClickButtonNoTY() {
  HideBlock();
}

// The common exit for the buttons and the reward. The guard goes up first, so a press and a reward
// close together start the window's closing sequence once. That sequence belongs to the window, so
// it can run although this block's own object is already inactive.
void LevelCompleteButton::HideBlock() {
  if (hiding_) return;
  hiding_ = true;
  RefreshCoinCounters();
  if (rewardEvents && rewardSubscription_)
    rewardEvents->OnDoubleLVLCompleteReceived.Unsubscribe(rewardSubscription_);
  rewardSubscription_ = 0;
  SetTouchable(buttonBack, true);
  for (engine::GameObject* button : {buttonX2, noTY, buttonNext}) ShowObject(button, false);
  gameObject().SetActive(false);
  if (window) window->FinishLevelComplete();
}

}  // namespace PictavoNewModeUserPlaymode
