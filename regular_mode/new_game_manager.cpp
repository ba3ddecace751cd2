/*
 * Runs the play of a rebus from the typed answer to the next picture. A right answer goes from
 * onCheckAnswer to onSticker, which plays the stamp and then calls onLevelComplete to record the
 * solve and open the window; NextRebus moves on from there. CurrentStage and CurrentRebus say
 * which rebus is meant throughout, and UnlockSt, set by a first solve, holds NextRebus back.
 * Delayed callbacks hold weak references, since the scene may go away before they run.
 */
#include "regular_mode/new_game_manager.h"

#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"
#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "core/prefs_keys.h"
#include "core/saturating.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "engine/utf8.h"
#include "platform/log.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/hint_activator.h"
#include "regular_mode/hint_window.h"
#include "regular_mode/new_game_manager_rules.h"
#include "regular_mode/not_enough_money.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/rebus_templates.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/ui/style.h"

namespace rebus {

NewGameManager* NewGameManager::instance = nullptr;

namespace {
constexpr engine::Color kAnswerColor = ui::colors::kText;
constexpr engine::Color kWrongColor = ui::colors::kWrong;

// Needs the engine's preferences to exist; Awake, which may run without them, asks the engine
// directly instead.
engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

}  // namespace

NewGameManager::NewGameManager() = default;
NewGameManager::~NewGameManager() = default;

void NewGameManager::Awake() {
  instance = this;
  // A database set beforehand wins, then the one of PlayerInfo, found even when inactive. Failing
  // both, the manager makes its own, and ownedDB_ keeps that alive as long as playerDB points to
  // it.
  if (!playerDB) {
    if (auto* player = engine::FindObjectOfType<PlayerInfo>(true); player && player->database) {
      playerDB = player->database;
    } else if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
      ownedDB_ = std::make_unique<NewModePlayerDatabase>(*prefs);
      playerDB = ownedDB_.get();
    }
  }
}

void NewGameManager::OnEnable() {
  if (AdRewardEvents* events = Context().AdEvents()) {
    // The event's address is kept so OnDisable unsubscribes from the same event. The handler holds
    // a bare this, so the subscription must not outlast the manager.
    doubleEvent_ = &events->OnDoubleLVLCompleteReceived;
    doubleSubscription_ = doubleEvent_->Subscribe([this] { LVLCompleteAdWatched(); });
  }
}

void NewGameManager::OnDisable() {
  if (doubleEvent_) doubleEvent_->Unsubscribe(doubleSubscription_);
  doubleEvent_ = nullptr;
}

void NewGameManager::OnDestroy() {
  // A later manager may have taken over the pointer, and destroying this one must not clear it.
  if (instance == this) instance = nullptr;
}

// An index outside the loaded answers gives an empty string.
std::string NewGameManager::CurrentAnswer() const {
  if (CurrentRebus < 0 || static_cast<size_t>(CurrentRebus) >= AnswerArr.size()) return {};
  return AnswerArr[static_cast<size_t>(CurrentRebus)];
}

// ---- Showing a rebus and checking answers ----

void NewGameManager::onScoreStart() {
  FLetter.clear();
  if (!Prefs().HasKey(keys::kTut)) {
    onShowTutorial();
    CallLink(links.showTopButtonGroups, false);
  }
  Score = 1000;
  // The count continues from earlier tries at this rebus. CurrentRebus must already be a valid
  // place, as it is not checked here.
  Mistakes = MistakesArr[static_cast<size_t>(CurrentRebus)];
  StartTask(LoadFirstLetterLater(CurrentStage, CurrentRebus));
}

// Stage and place are passed by value, so the key after the wait belongs to the rebus that was
// started, even if the current one has changed.
engine::Task NewGameManager::LoadFirstLetterLater(int stage, int place) {
  co_await engine::WaitSeconds(0.1);
  const std::string key = keys::FirstLetter(stage, place);
  if (Prefs().HasKey(key)) {
    FLetter = Prefs().GetString(key);
    platform::Logf("HasKey = {}  {}", stage, place);
  } else {
    FLetter.clear();
  }
}

// Does nothing while the input is hidden. A right answer ends in onSticker; a wrong one is
// counted, shaken and sounded, and then may bring up the hint tutorial or the near-miss label, not
// both.
void NewGameManager::onCheckAnswer() {
  RebusMoveAI* view = stageView.Get();
  if (!view || !view->inputMesh || !view->inputMesh->gameObject().activeInHierarchy()) return;
  if (playerDB) playerDB->SetLVLCompleteCounter();
  const std::string typed = view->textInput ? view->textInput->text() : view->inputMesh->text;
  const std::string answer = CurrentAnswer();
  if (IsRegularAnswerCorrect(typed, answer)) {
    if (playerDB) playerDB->SetOrigModeFirstTutorialOpened();
    CallLink(links.enableTopButtons, false);
    onSticker();
    return;
  }
  // The addition stops at the type's limit instead of overflowing, and the array keeps the count
  // for a return to this rebus.
  Mistakes = AddSaturating(Mistakes, 1);
  MistakesArr[static_cast<size_t>(CurrentRebus)] = Mistakes;
  // The wrong word is selected: the next letter typed replaces it, a backspace clears it.
  if (view->textInput) view->textInput->SelectAll();

  if (engine::GameObject* field = view->inputBG.Get()) {
    engine::Transform& bg = field->transform();
    // A shake still running is stopped and the field set straight, otherwise a quick second
    // mistake would start from a tilted angle and end there.
    engine::KillTweens(field);
    bg.SetLocalEulerAngles({0.f, 0.f, 0.f});
    engine::Weak<RebusMoveAI> weakView(view);
    engine::DoPunchRotation(bg, {0.f, 0.f, 7.f}, 0.8f, 20, 2.f)
        .SetTarget(field)
        .OnStart([weakView] {
          if (RebusMoveAI* v = weakView.Get(); v && v->inputMesh) v->inputMesh->color = kWrongColor;
        })
        .OnComplete([weakView] {
          if (RebusMoveAI* v = weakView.Get()) v->SetDefaultInputArea();
        });
  }
  Context().Sound("onPlayWrong");

  // The tutorial comes with the third mistake, or a later one, until it has been opened. Returning
  // here keeps the near-miss label from showing with it.
  if (playerDB && !playerDB->GetHintTutorialOpened() && Mistakes > 2) {
    if (hintTutorial) hintTutorial->OpenHintTutorial();
    return;
  }
  const std::string normalized = NormalizeRegularAnswer(typed);
  // Input with nothing left after normalizing cannot be a near miss.
  if (normalized.empty()) return;
  if (CheckAlmostCorrectAnswer().CheckIfAnswerIsAlmostCorrect(normalized, answer)) ShowNearMiss();
}

void NewGameManager::ShowNearMiss() {
  RebusMoveAI* view = stageView.Get();
  engine::GameObject* label = view ? view->nearMissLabel.Get() : nullptr;
  if (!label) return;
  // Stopping the earlier sequence keeps its hide callback from cutting the new showing short. The
  // label grows for 0.3 s and is hidden 1 s after the start.
  engine::KillTweens(label);
  label->SetActive(true);
  label->transform().SetLocalScale({0.f, 0.f, 0.f});
  engine::Weak<engine::GameObject> weak(label);
  engine::NewSequence()
      .Append(engine::DoScale(label->transform(), 1.f, 0.3f))
      .InsertCallback(1.f,
                      [weak] {
                        if (engine::GameObject* l = weak.Get()) {
                          l->SetActive(false);
                          l->transform().SetLocalScale({0.f, 0.f, 0.f});
                        }
                      })
      .SetTarget(label);
}

void NewGameManager::onResetAnswer() {
  if (RebusMoveAI* view = stageView.Get(); view && view->textInput) view->textInput->SetText("");
}

void NewGameManager::ShowDefaultEmptyText() {
  if (RebusMoveAI* view = stageView.Get()) view->ResetInput("Ответ");
}

// Shows the placeholder as well, which onResetAnswer leaves to the input.
void NewGameManager::SetEmptyText() {
  RebusMoveAI* view = stageView.Get();
  if (!view || !view->textInput) return;
  view->textInput->SetText("");
  if (view->textInput->placeholder) view->textInput->placeholder->SetActive(true);
}

// ---- Solving ----

void NewGameManager::onSticker() {
  RebusMoveAI* view = stageView.Get();
  if (view) {
    view->SetInputEnabled(false);
    // The strip stays put under the window; the slide to the next rebus enables it again.
    if (view->scrollArea) view->scrollArea->SetEnabled(false);
  }
  if (blocker) blocker->SetActive(true);
  boxIsBeingOpened = true;
  const int place = CurrentRebus;
  // The key is set before the animation, so the solve does not depend on the stamp finishing.
  Prefs().SetInt(keys::DoneLevel(CurrentStage, place), 1);
  platform::Log("onstiker");
  // A rebus solved before skips the stamp and goes straight to the window.
  if (Prefs().HasKey(keys::AllLevel(CurrentStage, place))) {
    onLevelComplete(true);
    return;
  }
  if (view && view->inputMesh) view->inputMesh->color = kAnswerColor;
  engine::GameObject* cell = view ? view->Cell(place) : nullptr;
  engine::GameObject* sticker = cell ? cell->Find("Passed_1") : nullptr;
  // Without a sticker in the cell there is nothing to animate, but the window must still open.
  if (!sticker) {
    onLevelComplete(false);
    return;
  }
  sticker->SetActive(true);
  engine::Sequence seq = engine::NewSequence();
  if (engine::GameObject* clip = sticker->Find("Skrepka")) {
    clip->transform().SetLocalPosition(kClipStart);
    seq.Insert(0.f, engine::DoLocalMoveY(clip->transform(), kClipRestY, 0.6f));
  }
  engine::Weak<NewGameManager> self(this);
  engine::Weak<engine::GameObject> cellRef(cell);
  // The particles start halfway through the 0.6 s drop, at the stamp's resting height, not where
  // it is at that moment.
  seq.InsertCallback(0.3f, [cellRef] {
    if (engine::GameObject* c = cellRef.Get()) {
      if (engine::GameObject* fx = engine::Instantiate("Par_Sticker", c)) {
        fx->transform().SetLocalPosition({kStampStart.x, kStampRestY, 9.2f});  // where the stamp lands
      }
    }
  });
  if (engine::GameObject* ok = sticker->Find("OK")) {
    ok->transform().SetLocalPosition(kStampStart);
    seq.Insert(0.f, engine::DoLocalMoveY(ok->transform(), kStampRestY, 0.6f).SetEase(engine::Ease::OutBack));
  } else {
    // Without a stamp a pause still holds the window back.
    seq.AppendInterval(0.6f);
  }
  seq.OnComplete([self] {
    if (NewGameManager* m = self.Get()) m->onLevelComplete(false);
  });
  seq.SetTarget(&gameObject());
}

void NewGameManager::onLevelComplete(bool donePreviously) {
  if (blocker) blocker->SetActive(false);
  CallLink(links.enableMarks, false);
  Context().Ads().HideBanner();
  AdCounter();
  // Cleared first, so an unlock from an earlier solve cannot stop NextRebus after a repeated one.
  UnlockSt = false;
  if (brainHint) brainHint->HideAllTexts();
  solvedPlace_ = CurrentRebus;

  if (!playerDB) return;
  (void)donePreviously;  // the store says whether the solve was counted before
  const SolveRecord record =
      RecordSolve(*playerDB, CurrentStage, CurrentRebus, Mistakes, MaxStages, PrizeLevelCoin);
  lcDonePreviously_ = record.donePreviously;
  // Score, prize text and events belong to the first solve; a repeat leaves them alone.
  if (!record.donePreviously) {
    UnlockSt = record.unlockSt;
    Mistakes = record.mistakes;
    Score = record.score;
    platform::Logf("Prise = {}", PrizeLevelCoin);
    if (CoinTxt) CoinTxt->text = "+" + std::to_string(PrizeLevelCoin);
    const std::string pushId = Context().PushUserId();
    const std::vector<std::string> events = FirstSolveEvents(pushId, CurrentStage, CurrentRebus, record);
    // The last event is logged apart because it carries the number of solved rebuses: of three, 0
    // and 1 go plain and 2 with "level_complete". The list must therefore hold at least one.
    for (size_t i = 0; i + 1 < events.size(); ++i) Context().LogEvent(events[i]);
    Context().LogEvent(events.back(), "level_complete", record.userDoneRebus);
  }

  if (RebusMoveAI* view = stageView.Get()) {
    view->onCanMove();
    view->ShowInputButtons(false);
  }
  engine::Weak<NewGameManager> self(this);
  engine::NewSequence()
      .InsertCallback(0.45f,
                      [self] {
                        if (NewGameManager* m = self.Get()) m->onPlaySound();
                      })
      .SetTarget(&gameObject());
  ShowLevelCompleteWindow(record.donePreviously);
  // Saving comes last so that one write covers the done key from onSticker and what was stored
  // since.
  Prefs().Save();
}

// StepAdCounter makes the decision from the stage, the connection, the count and whether an ad is
// ready; this method carries it out. The next ad is requested right after showing one, and the
// count is written only when it changed.
void NewGameManager::AdCounter() {
  const int adsWatched = Prefs().GetInt(keys::kAdsWatched);
  const AdCounterStep step =
      StepAdCounter(CurrentStage, Context().Online(), adsWatched, Context().Ads().IsInterstitialReady());
  if (step.showInterstitial) {
    Context().Ads().ShowInterstitial("BetweenRebus");
    Context().Ads().LoadInterstitial();
  }
  if (step.changed) Prefs().SetInt(keys::kAdsWatched, step.adsWatched);
}

void NewGameManager::NextRebus() {
  RebusMoveAI* view = stageView.Get();
  if (view) view->ResetInput("Ответ");
  if (CurrentStage >= 3) Context().Ads().DisplayBanner();
  // Places run from 0 to 8, so below 8 there is a next rebus to slide to. With UnlockSt set,
  // neither the slide nor the way back starts here.
  if (CurrentRebus < 8) {
    if (UnlockSt || !view) return;
    CallLink(links.enableTopButtons, false);
    view->StartTask(view->MoveRebusNext());
    return;
  }
  // There is no slide after the ninth rebus, so the input that onSticker switched off is enabled
  // here.
  if (view) view->SetInputEnabled(true);
  if (UnlockSt) return;
  CallLink(links.onBack, false);
  // One call goes back after the last place; a stage with all nine solved goes back a second time.
  if (CheckIfBoxCompleted()) CallLink(links.onBack, false);
}

bool NewGameManager::CheckIfBoxCompleted() const {
  return Prefs().GetInt(keys::CompletedInStage(CurrentStage)) == 9;
}

// Opens the same window for the weekly rebus without recording a solve or showing a prize.
// UnlockSt is cleared and the coin and score texts are emptied, so nothing remains from a regular
// solve.
void NewGameManager::onLevelCompleteWeekly() {
  UnlockSt = false;
  if (CoinTxt) CoinTxt->text.clear();
  const std::string key = keys::FirstLetter(CurrentStage, CurrentRebus);
  // The rebus is solved, so its stored first letter is no longer needed.
  if (Prefs().HasKey(key)) Prefs().DeleteKey(key);
  if (LScoreTxt) LScoreTxt->text.clear();
  lcOpen_ = true;
  lcClosing_ = false;
  lcDonePreviously_ = true;
  weeklyWindow_ = true;
  ShowSolvedWord(true);
  if (lcAnim) lcAnim->SetActive(true);
  if (backdrop) backdrop->SetActive(true);
  if (likeS) likeS->SetActive(true);
  if (krone) krone->SetActive(true);
  if (lCongTxt) {
    if (auto* text = lCongTxt->GetComponent<engine::TextMesh>()) {
      // kWeeklyTextRange must stay within CongT, as the picked index is not checked.
      text->text = CongT[static_cast<size_t>(PickInRange(kWeeklyTextRange, engine::Engine::Get().random()))];
    }
  }
  if (!levelComplete) return;
  levelComplete->SetActive(true);
  engine::Weak<NewGameManager> self(this);
  // The congratulation text starts moving once the window has finished its one-second slide to y =
  // 0.
  engine::DoLocalMoveY(levelComplete->transform(), 0.f, 1.f)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(levelComplete)
      .OnComplete([self] {
        if (NewGameManager* m = self.Get()) m->onMoveCongTxt(true);
      });
}

}  // namespace rebus
