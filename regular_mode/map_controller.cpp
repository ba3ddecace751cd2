/*
 * Draws the column of stage boxes from the saved progress and moves the player between the map, a
 * stage's grid and a rebus strip. A tap arrives in onButtonStage, which leads to the lock window,
 * the rate request or, after a short wait, the opening animation in onLoadSt. onBack undoes one
 * level per call. onLoadSt records where the boxes stood and onSetScrollBack puts them back, so
 * the two have to change together. Progress lives in the player prefs, and the busy flag raised by
 * a tap is lowered by the animation or window that follows it.
 */
#include "regular_mode/map_controller.h"

#include <string>

#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "regular_mode/map_controller_detail.h"
#include "regular_mode/map_rules.h"
#include "regular_mode/open_pictavo_script.h"
#include "regular_mode/stage_displayer.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/top_buttons_controller.h"
#include "shell/ui/coin_flight.h"

namespace rebus {

bool MapController::RebInGame = false;

using namespace map_detail;

void MapController::Awake() {
  // The scene's own colours are taken before anything tints or fades these sprites; onBack and the
  // window fades return to them.
  if (topBG) topBGNormal_ = topBG->color;
  if (darkBackground) darkNormal_ = darkBackground->color;
  if (settingsBackground) settingsNormal_ = settingsBackground->color;
  CallLink(Context().server.requestServerTime);
}

void MapController::OnEnable() {
  // The event's address is kept so that OnDisable unsubscribes from the very event used here, and
  // the null test prevents a second subscription that would pay the reward twice.
  if (Context().AdEvents() && !freeCoinsEvent_) {
    freeCoinsEvent_ = &Context().AdEvents()->OnFreeCoinsRewardReceived;
    freeCoinsSub_ = freeCoinsEvent_->Subscribe([this] { ReceiveFreeCoinsReward(); });
  }
}

void MapController::Start() {
  userInOriginalModeMenu = true;
  RebInGame = false;
  // With no saved focus, or one of 2 or less, the column goes to scroll position 0; a higher focus
  // leaves the scroll as it is.
  if (!Prefs().HasKey(kFocus) || Prefs().GetInt(kFocus) <= 2) MoveToStageBeingOpened(0);
  platform::Logf("calculated zoomFactor: {}", Prefs().GetFloat(keys::kCamZoom));
  onCoinUpdate();
  onSetNUmStages();
  onCheckLockStage(false);
  // onSound stores exactly 0 or 1, so the exact comparison is enough to pick the picture.
  if (SoundSprite) SoundSprite->sprite = Prefs().GetFloat(kVolume) == 1.f ? kSoundOn : kSoundOff;
}

void MapController::OnDisable() {
  if (freeCoinsEvent_ && freeCoinsSub_) freeCoinsEvent_->Unsubscribe(freeCoinsSub_);
  // Both fields are cleared so that the next OnEnable subscribes again.
  freeCoinsSub_ = 0;
  freeCoinsEvent_ = nullptr;
}

void MapController::OnApplicationPause(bool paused) {
  (void)paused;
  CallLink(links.stopWeeklyTimers);
  CallLink(Context().server.requestServerTime);
}

void MapController::SetBusy(bool busy) {
  CallLink(links.setBusy, busy);
}
bool MapController::Busy() const {
  return AskLink(links.isBusy);
}
void MapController::DisableTopButtons() {
  if (topButtons) topButtons->DisableBtns();
}
void MapController::EnableTopButtons() {
  if (topButtons) topButtons->EnabledBtns();
}
void MapController::EnableAllTopButtons() {
  if (topButtons) topButtons->EnableAllButtons();
}
int MapController::Money() const {
  return wallet::Balance(Prefs());
}

float MapController::ReserveTopRow(float height) {
  LayOutStageColumn(stageColumn, height);
  return stageColumn.topRowY;
}

// Entry 0 is not a stage, so with 31 entries the valid numbers are 1 to 30. Numbers outside that
// range and empty entries give nullptr, which the callers have to handle.
engine::GameObject* MapController::StageBox(int n) const {
  if (n < 1 || n >= static_cast<int>(Stages.size()) || !Stages[n]) return nullptr;
  return &Stages[n]->gameObject();
}

// Judged by what the box displays, not by the saved progress. The object's own active flag is
// read, so hiding the whole column does not change the answer.
bool MapController::IsStageOpen(int n) const {
  engine::GameObject* box = StageBox(n);
  if (!box) return false;
  engine::GameObject* open = box->Find("BOX/BOX OPEN");
  return open && open->activeSelf();
}

// ---- Drawing the map ----

void MapController::OpenStageBox(int n) {
  engine::GameObject* box = StageBox(n);
  if (!box) return;
  Show(box->Find("BOX/BOX_lock"), false);
  Show(box->Find("BOX/BOX OPEN"), true);
  Show(box->Find("BOX/PIC"), true);
  platform::Log("opened stage " + box->name());
}

void MapController::LockStageBox(int n, int picture) {
  engine::GameObject* box = StageBox(n);
  if (!box) return;
  engine::GameObject* lock = box->Find("BOX/BOX_lock");
  Show(lock, true);
  // The unlock animation shrinks the lock to nothing; without full size here a box locked again
  // would show no lock.
  if (lock) lock->transform().SetLocalScale(engine::Vec3::One());
  Show(box->Find("BOX/BOX OPEN"), false);
  Show(box->Find("BOX/PIC"), false);
  // Exactly one picture stays on for a number from 1 to 4; a number outside that range hides all
  // four.
  for (int k = 1; k <= 4; ++k) Show(box->Find("BOX/BOX_lock/Lock_" + std::to_string(k)), k == picture);
}

void MapController::onCheckLockStage(bool Unlock) {
  const int a = Prefs().GetInt(kLastStage);
  if (a == MaxStages) {
    Prefs().SetInt(kLastStage, MaxStages);
    Prefs().Save();
  }
  onSetLocked(Unlock);
  onSetPassedLevels();
}

void MapController::onSetLocked(bool Unlock) {
  const int a = Prefs().GetInt(kLastStage);
  const auto looks = PlanStageLooks(a, MaxStages, Unlock);
  // The looks start at stage 1, so stage 5 reads looks[4]. A look that is neither open nor locked
  // leaves its box untouched.
  for (int stage = 1; stage <= static_cast<int>(looks.size()); ++stage) {
    const StageLook& look = looks[stage - 1];
    if (look.kind == StageLook::Kind::Open) {
      engine::GameObject* box = StageBox(stage);
      engine::GameObject* lock = box ? box->Find("BOX/BOX_lock") : nullptr;
      // A box that is already open and has no lock showing is left alone, which spares the
      // repeated work and log line on each redraw. Stage 1 is opened every time.
      if (stage == 1 || (lock && lock->activeSelf()) || !IsStageOpen(stage)) OpenStageBox(stage);
    } else if (look.kind == StageLook::Kind::Locked) {
      LockStageBox(stage, look.lockPicture);
    }
  }
}

void MapController::onSetPassedLevels() {
  const int a = Prefs().GetInt(kLastStage);
  for (int stage = 1; stage < static_cast<int>(Stages.size()); ++stage) {
    engine::GameObject* box = StageBox(stage);
    if (!box) continue;
    engine::GameObject* badge = box->Find("PassLev");
    if (!badge) continue;
    // With a last stage of 5, stages 1 to 5 carry a badge and 6 onwards do not. The second test
    // matters when the saved stage has run past MaxStages.
    if (stage > a || stage > MaxStages) {
      badge->SetActive(false);
      continue;
    }
    badge->SetActive(true);
    const BadgeLook look = BadgeFor(Prefs().GetInt(keys::CompletedInStage(stage)));
    if (auto* counter = badge->Find("ForPass")) {
      if (auto* text = counter->GetComponent<engine::TextMesh>()) text->text = look.counter;
    }
    Show(badge->Find("done"), look.done);
    if (auto* back = badge->Find("BackPass")) {
      if (auto* sprite = back->GetComponent<engine::SpriteRenderer>()) {
        sprite->color = look.done ? kBadgeDone : badgeColor;
      }
    }
  }
  // The rule may return nothing, and then the focus saved earlier stays in place.
  const auto focus = FocusToWrite(a, [](int stage) { return Prefs().GetInt(keys::CompletedInStage(stage)); });
  if (focus) Prefs().SetInt(kFocus, *focus);
}

void MapController::onSetNUmStages() {
  for (size_t i = 0; i < stageBtns.size(); ++i) {
    engine::Button* button = stageBtns[i];
    if (!button) continue;
    // The name is data: onButtonStage reads the stage number back from it, so entry 0 must be
    // called "1". Renaming these objects elsewhere would break the taps.
    button->gameObject().SetName(std::to_string(i + 1));
    engine::Transform* parent = button->transform().parent();
    if (!parent || parent->childCount() == 0) continue;
    // The number label is taken to be the last child of the button's parent; an object added after
    // it would be picked instead.
    engine::Transform* last = parent->GetChild(parent->childCount() - 1);
    if (auto* text = last->gameObject().GetComponent<engine::TextMesh>()) text->text = std::to_string(i + 1);
  }
}

void MapController::MoveToStageBeingOpened(int targetStage) {
  platform::Logf("snapping to stage {}", targetStage);
  if (!_levelScroll) return;
  // Targets 0 and 1 both mean the start of the column and skip the calculation.
  if (targetStage < 2) {
    _levelScroll->SetNormalizedPosition(0);
    return;
  }
  // The size passed on counts the unused entry 0 as well.
  const float value = StageScrollValue(targetStage, static_cast<int>(Stages.size()));
  platform::Logf("stage scroll value is {}", value);
  _levelScroll->SetNormalizedPosition(value);
}

void MapController::MoveToLastStage() {
  const int a = Prefs().GetInt(kFocus);
  if (a == 26) Prefs().SetInt(kLastStage, 27);
  if (_levelScroll) _levelScroll->SetNormalizedPosition(LastStageScrollValue(a));
}

// ---- Coins ----

void MapController::onCoinUpdate() {
  const std::string money = std::to_string(Money());
  if (coinPanelText) coinPanelText->text = money;
  if (TopCoinTxt) TopCoinTxt->text = money;
}

void MapController::offCoinPanel() {
  CallLink(Context().server.refreshDailyAvailability);
}

void MapController::onShowVideo() {
  if (Context().Ads().IsRewardedVideoAvailable()) Context().Ads().ShowRewardedVideo("MonetReward");
}

void MapController::ReceiveFreeCoinsReward() {
  // From the hint window's video button when it is open, else from the middle of the screen.
  engine::GameObject* from = links.hintWindow ? links.hintWindow() : nullptr;
  if (from && !from->activeInHierarchy()) from = nullptr;
  // The coin flight takes time and the map may be gone when it ends, so the callback holds a weak
  // reference.
  engine::Weak<MapController> self(this);
  GrantCoinsWithFlight(25, {from, coinPanel, coinPanelText, coinFlight}, [self] {
    if (MapController* map = self.Get()) map->onCoinUpdate();
  });
}

// ---- Opening a stage ----

void MapController::onButtonStage(engine::Button* item) {
  if (!item) return;
  const std::string& name = item->gameObject().name();
  int n = 0;
  // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. One character that is
  // not a digit drops the whole tap.
  for (char c : name) {
    if (c < '0' || c > '9') return;
    n = n * 10 + (c - '0');
  }
  onButtonStage(n);
}

void MapController::onButtonStage(int n) {
  // Raised before the branches so that it covers the lock window and the rate request too;
  // onBackLockWin, onRateUs and the end of the opening animation lower it.
  SetBusy(true);
  // With a last stage of 4, a tap on 5 ends in the lock window and a tap on 4 goes on.
  if (n > Prefs().GetInt(kLastStage)) {
    // The window gets its stage first, because onLockWin goes on to refresh its check and wording.
    if (lockWindow) lockWindow->stage = StageBox(n);
    onLockWin();
    if (_levelScroll) _levelScroll->SetEnabled(false);
    return;
  }
  Show(buttonBackToMenu, false);
  // The request takes the place of this tap: openedStage_ is not set yet, and the player has to
  // tap the stage again after answering.
  if (ShouldAskToRate(n, Prefs().HasKey(kRated), Prefs().GetInt(kRated))) {
    onRateWin();
    return;
  }
  // Set before the delayed part starts, since onLoadSt, onSetScrollBack and the banner check all
  // work from it.
  openedStage_ = n;
  CallLink(links.setCurrentStage, n);
  platform::Log("user play stage " + std::to_string(n));
  Context().LogEvent("user_started_stage_" + std::to_string(n));
  Show(menuBG, true);
  Show(GameBG, true);
  Show(maskObject, false);
  engine::Engine::Get().input().SetTouchEnabled(false);
  CallLink(links.loadLevels, n);
  // The coroutine waits before animating, so the backgrounds are switched and the level load is
  // requested before any box moves.
  StartTask(LoadStageLater());
  CallLink(Context().server.setUserOnMenu, false);
}

engine::Task MapController::LoadStageLater() {
  co_await engine::WaitSeconds(0.1);
  onLoadSt();
}

void MapController::onLoadSt() {
  userInOriginalModeMenu = false;
  if (boxComingSoon) engine::DoScale(boxComingSoon->transform(), 0.f, 0.3f);
  engine::GameObject* box = StageBox(openedStage_);
  if (box) {
    // The home position has to be read before the sequence starts to move the box.
    openedBoxHome_ = box->transform().localPosition();
    engine::Transform& t = box->transform();
    const engine::Vec3 home = openedBoxHome_;
    engine::Weak<engine::GameObject> weakBox(box);
    engine::Sequence s = engine::NewSequence();
    // With the box as target, onSetScrollBack can stop this sequence through KillTweens.
    s.SetTarget(box);
    // The box flies to the centre in 0.5 seconds and shakes for 2, so it is back in its place and
    // the busy flag drops 2.5 seconds after the start.
    s.Append(engine::DoMove(t, {0, 0, 0}, 0.5f));
    s.Append(engine::DoPunchRotation(t, {0, 0, 15}, 2.f, 20, 2.f));
    s.AppendCallback([this, weakBox, home] {
      if (weakBox) weakBox->transform().SetLocalPosition(home);
      SetBusy(false);
    });
  }
  if (stagesRoot) {
    if (engine::GameObject* view = engine::Instantiate("Rebus_Stage", stagesRoot)) {
      view->transform().SetLocalPosition({0, 0.3f, -9.2f});
    }
  }
  // Where each box goes back to (its column).
  boxHomeX_.assign(Stages.size(), 0.f);
  // The x values are recorded before the slides below change them; onSetScrollBack depends on
  // them.
  for (size_t n = 1; n < Stages.size(); ++n) {
    if (Stages[n]) boxHomeX_[n] = Stages[n]->localPosition().x;
  }
  // The opened box already has a move running, so its x comes from the value read before that
  // move.
  if (box) boxHomeX_[static_cast<size_t>(openedStage_)] = openedBoxHome_.x;
  bool first = true;
  for (int n = 1; n < static_cast<int>(Stages.size()); ++n) {
    // The opened box plays its own animation and stays out of the slide. Another box at x 1.2 ends
    // at 1.2 - 7.2 = -6.
    if (n == openedStage_ || !Stages[n]) continue;
    // Out of view to the left (the screen is 7.2 wide), so no box waits half-drawn at the edge.
    engine::Tween slide = engine::DoLocalMoveX(*Stages[n], Stages[n]->localPosition().x - 7.2f, 0.5f);
    // The slides all last equally long, so the first one is enough to switch the corner mask off
    // at the end.
    if (first) {
      first = false;
      engine::Weak<engine::GameObject> mask(leftCornerMask);
      slide.OnComplete([mask] {
        if (mask) mask->SetActive(false);
      });
    }
  }
  // No box slid, so no callback will come and the mask goes off at once.
  if (first) Show(leftCornerMask, false);
  if (_levelScroll) _levelScroll->SetEnabled(false);
  Show(backButton, true);
  CallLink(links.resetMistakes);
  CallLink(links.showTopTextCover);
}

void MapController::LevelLoaded() {
  OnLevelOpened.Invoke(true);
}

// ---- Going back ----

void MapController::OnBackBtn() {
  onBack(false);
}

// Leaving a rebus strip for the map takes two calls: the first finds RebInGame set, closes the
// strip and returns; the second runs the rest and leaves the grid.
void MapController::onBack(bool Unlock) {
  CallLink(links.hideBrainHintTexts);
  platform::Log(std::string("RebInGame ") + (RebInGame ? "True" : "False"));
  if (RebInGame) {
    if (topBG) topBG->color = topBGNormal_;
    CallLink(links.sendBackStage, false);
    // Cleared before OnLevelOpened is raised, so its listeners already see the strip as closed,
    // and the next call goes on to the map.
    RebInGame = false;
    if (stageDisplayer) stageDisplayer->CloseMarks();
    Show(menuBG, true);
    Show(GameBG, true);
    platform::Log("we go to rebus choise");
    OnLevelOpened.Invoke(false);
    return;
  }
  if (stageDisplayer) stageDisplayer->CloseMarks();
  // The stage-unlocked message clears RebInGame before the player leaves the grid: the bar is restored here.
  if (topBG) topBG->color = topBGNormal_;
  platform::Log("we go to box choise");
  EnableAllTopButtons();
  Show(menuBG, true);
  Show(GameBG, false);
  CallLink(links.hideWeeklyView);
  if (stagesRoot) {
    if (engine::GameObject* input = stagesRoot->Find("TextInput")) input->SetActive(false);
  }
  // This redraws the boxes, so it has to run before onUnlockNewstage, which turns the newest box's
  // lock on again for its animation.
  onSetScrollBack(Unlock);
  if (Unlock) {
    onUnlockNewstage();
  } else if (!Prefs().HasKey(kFocus) || Prefs().GetInt(kFocus) <= 2) {
    MoveToStageBeingOpened(0);
  }
  Context().Sound("PlayMenuMusic");
  Show(maskObject, true);
  CallLink(Context().server.setUserOnMenu, true);
  CallLink(Context().server.refreshDailyAvailability);
  // openedStage_ still holds the stage being left: coming from stage 3 shows the banner, coming
  // from stage 2 does not.
  if (CheckIfCanShowBanner()) {
    Show(ADSBanner, true);
    Context().Ads().DisplayBanner();
  }
  Show(buttonBackToMenu, true);
  userInOriginalModeMenu = true;
}

void MapController::onSetScrollBack(bool Unlock) {
  if (_levelScroll) _levelScroll->gameObject().SetActive(true);
  if (engine::GameObject* box = StageBox(openedStage_)) {
    // Stopped before the reset, otherwise a shake still running would overwrite the scale and
    // rotation set below.
    engine::KillTweens(box);
    box->transform().SetLocalScale(engine::Vec3::One());
    box->transform().SetLocalEulerAngles({0, 0, 0});
  }
  for (int n = 1; n < static_cast<int>(Stages.size()); ++n) {
    // Only boxes that slid away when a stage opened have a place to return to (the weekly view goes
    // back through here without opening a stage).
    if (!Stages[n] || static_cast<size_t>(n) >= boxHomeX_.size()) continue;
    // At 0.01 seconds this is in effect a jump back to the recorded column place.
    engine::DoLocalMoveX(*Stages[n], boxHomeX_[static_cast<size_t>(n)], 0.01f);
  }
  if (_levelScroll) _levelScroll->SetEnabled(true);
  CallLink(Context().server.requestServerTime);
  Show(backButton, false);
  if (stagesRoot) {
    if (engine::GameObject* view = stagesRoot->Find("Rebus_Stage")) engine::Destroy(view);
  }
  onCheckLockStage(Unlock);
  CallLink(Context().setStartStatus, 0);
}

void MapController::onUnlockNewstage() {
  const int a = Prefs().GetInt(kLastStage);
  // One past MaxStages means that the final stage is done and there is no further box to unlock.
  if (a == MaxStages + 1) return;
  MoveToStageBeingOpened(a < 3 ? 0 : a);
  engine::GameObject* box = StageBox(a);
  if (!box) return;
  engine::GameObject* lock = box->Find("BOX/BOX_lock");
  if (lock) {
    lock->SetActive(true);
    // The animation uses lock picture 3, whichever one the box showed before.
    for (int k = 1; k <= 4; ++k) Show(lock->Find("Lock_" + std::to_string(k)), k == 3);
  }
  // While this is set, onBackLockWin leaves the busy flag alone and passes the running unlock on
  // to its redraw.
  unlockAnimating_ = true;
  // The box's own unlock animation: the lock shakes, then falls away and the box opens.
  engine::Weak<engine::GameObject> weakBox(box);
  if (lock) {
    engine::Sequence anim = engine::NewSequence();
    anim.SetTarget(lock);
    anim.Append(engine::DoPunchScale(lock->transform(), {0.25f, 0.25f, 0}, 0.5f, 8, 1.f));
    anim.Append(engine::DoScale(lock->transform(), 0.f, 0.3f).SetEase(engine::Ease::InBack));
    // Runs after 0.5 + 0.3 = 0.8 seconds. The redraw comes first, so that the lock is hidden
    // before it gets its full size back; the other way round it would pop up again for a moment.
    anim.AppendCallback([this, a] {
      unlockAnimating_ = false;
      onSetLocked(false);
      if (engine::GameObject* b = StageBox(a)) {
        if (engine::GameObject* l = b->Find("BOX/BOX_lock"))
          l->transform().SetLocalScale(engine::Vec3::One());
      }
    });
  }
  platform::Log("Unlock stage " + box->name());
  Context().LogEvent("User_unlocked_new_stage_" + box->name());
  const bool fortuneTutorial = Prefs().GetInt(keys::kFortuneWheelTutorial) == 0;
  // A second timeline runs beside the lock's: sound at 0.1 seconds, firework at 0.1 + 0.65 = 0.75,
  // badges and the busy flag at 1.05, and the tutorial at 1.25. Inserted callbacks use times from
  // the start, so the tutorial fires last although it is added before the badges.
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  s.AppendInterval(0.1f);
  s.AppendCallback([this] { Context().Sound("onPlayScotch"); });
  s.AppendInterval(0.65f);
  // The box is held weakly because it may be destroyed before the firework is due.
  s.AppendCallback([weakBox] {
    if (!weakBox) return;
    if (engine::GameObject* fx = engine::Instantiate("CFXM_Firework", weakBox.Get())) {
      fx->transform().SetLocalPosition({0, 0, 9.2f});
    }
  });
  if (fortuneTutorial) {
    s.InsertCallback(0.75f + 0.5f, [this] { CallLink(links.openFortuneTutorial); });
  }
  // At 1.05 seconds the lock has been gone since 0.8, so the new badge appears on an open box.
  s.InsertCallback(0.75f + 0.3f, [this] {
    Context().Sound("onPlayPop");
    SetBusy(false);
    onSetPassedLevels();
  });
}

}  // namespace rebus
