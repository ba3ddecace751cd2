#include "regular_mode/new_game_manager.h"

#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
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
#include "regular_mode/answer_normalization.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/check_almost_correct_answer.h"
#include "regular_mode/hint_activator.h"
#include "regular_mode/hint_window.h"
#include "regular_mode/new_game_manager_keys.h"
#include "regular_mode/new_game_manager_rules.h"
#include "regular_mode/not_enough_money.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/tutorial_hint_orig_mode.h"

namespace rebus {

NewGameManager* NewGameManager::instance = nullptr;

namespace {
constexpr engine::Color kAnswerColor = engine::Color::FromBytes(99, 48, 2);
constexpr engine::Color kWrongColor = engine::Color::FromBytes(220, 30, 30);

engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

// The first code point of a text.
std::string FirstLetterOf(const std::string& text) {
  const std::vector<size_t> bounds = engine::Utf8Boundaries(text);
  return bounds.size() < 2 ? std::string() : text.substr(0, bounds[1]);
}
}  // namespace

NewGameManager::NewGameManager() = default;
NewGameManager::~NewGameManager() = default;

void NewGameManager::Awake() {
  instance = this;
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
  if (links.doubleLevelCompleteEvent) {
    doubleEvent_ = links.doubleLevelCompleteEvent();
    if (doubleEvent_) doubleSubscription_ = doubleEvent_->Subscribe([this] { LVLCompleteAdWatched(); });
  }
}

void NewGameManager::OnDisable() {
  engine::Event<>* current = links.doubleLevelCompleteEvent ? links.doubleLevelCompleteEvent() : nullptr;
  if (doubleEvent_ && current == doubleEvent_) doubleEvent_->Unsubscribe(doubleSubscription_);
  doubleEvent_ = nullptr;
}

void NewGameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string NewGameManager::CurrentAnswer() const {
  if (CurrentRebus < 0 || static_cast<size_t>(CurrentRebus) >= AnswerArr.size()) return {};
  return AnswerArr[static_cast<size_t>(CurrentRebus)];
}

// ---- Showing a rebus and checking answers ----

void NewGameManager::onScoreStart() {
  FLetter.clear();
  if (!Prefs().HasKey(level_keys::kTut)) {
    onShowTutorial();
    CallLink(links.showTopButtonGroups, false);
  }
  Score = 1000;
  Mistakes = MistakesArr[static_cast<size_t>(CurrentRebus)];
  StartTask(LoadFirstLetterLater(CurrentStage, CurrentRebus));
}

engine::Task NewGameManager::LoadFirstLetterLater(int stage, int place) {
  co_await engine::WaitSeconds(0.1);
  const std::string key = level_keys::FirstLetter(stage, place);
  if (Prefs().HasKey(key)) {
    FLetter = Prefs().GetString(key);
    platform::Logf("HasKey = {}  {}", stage, place);
  } else {
    FLetter.clear();
  }
}

void NewGameManager::onCheckAnswer() {
  RebusMoveAI* view = stageView.Get();
  if (!view || !view->inputMesh || !view->inputMesh->gameObject().activeInHierarchy()) return;
  if (playerDB) playerDB->SetLVLCompleteCounter();
  const std::string typed = view->textInput ? view->textInput->text() : view->inputMesh->text;
  const std::string normalized = NormalizeRegularAnswer(typed);
  const std::string answer = CurrentAnswer();
  if (!answer.empty() && normalized == answer) {
    if (playerDB) playerDB->SetOrigModeFirstTutorialOpened();
    CallLink(links.enableTopButtons, false);
    onSticker();
    return;
  }
  ++Mistakes;
  MistakesArr[static_cast<size_t>(CurrentRebus)] = Mistakes;

  if (engine::GameObject* field = view->inputBG.Get()) {
    engine::Transform& bg = field->transform();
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
  CallLink(links.sendToAudio, "onPlayWrong");

  if (playerDB && !playerDB->GetHintTutorialOpened() && Mistakes > 2) {
    if (hintTutorial) hintTutorial->OpenHintTutorial();
    return;
  }
  if (normalized.empty()) return;
  if (CheckAlmostCorrectAnswer().CheckIfAnswerIsAlmostCorrect(normalized, answer)) ShowNearMiss();
}

void NewGameManager::ShowNearMiss() {
  RebusMoveAI* view = stageView.Get();
  engine::GameObject* label = view ? view->nearMissLabel.Get() : nullptr;
  if (!label) return;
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
  Prefs().SetInt(level_keys::DoneLevel(CurrentStage, place), 1);
  platform::Log("onstiker");
  if (Prefs().HasKey(level_keys::AllLevel(CurrentStage, place))) {
    onLevelComplete(true);
    return;
  }
  if (view && view->inputMesh) view->inputMesh->color = kAnswerColor;
  engine::GameObject* cell = view ? view->Cell(place) : nullptr;
  engine::GameObject* sticker = cell ? cell->Find("Passed_1") : nullptr;
  if (!sticker) {
    onLevelComplete(false);
    return;
  }
  sticker->SetActive(true);
  engine::Sequence seq = engine::NewSequence();
  if (engine::GameObject* clip = sticker->Find("Skrepka")) {
    clip->transform().SetLocalPosition({1.367f, 2.6f, 0.f});
    seq.Insert(0.f, engine::DoLocalMoveY(clip->transform(), 0.608f, 0.6f));
  }
  engine::Weak<NewGameManager> self(this);
  engine::Weak<engine::GameObject> cellRef(cell);
  seq.InsertCallback(0.3f, [cellRef] {
    if (engine::GameObject* c = cellRef.Get()) {
      if (engine::GameObject* fx = engine::Instantiate("Par_Sticker", c)) {
        fx->transform().SetLocalPosition({1.34f, 1.27f, 9.2f});
      }
    }
  });
  if (engine::GameObject* ok = sticker->Find("OK")) {
    ok->transform().SetLocalPosition({1.215f, 3.f, -18.79f});
    seq.Insert(0.f, engine::DoLocalMoveY(ok->transform(), 0.57f, 0.6f).SetEase(engine::Ease::OutBack));
  } else {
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
  CallLink(links.hideBanner);
  AdCounter();
  UnlockSt = false;
  if (brainHint) brainHint->HideAllTexts();
  solvedPlace_ = CurrentRebus;

  if (!playerDB) return;
  (void)donePreviously;  // the store says whether the solve was counted before
  const SolveRecord record = RecordSolve(*playerDB, CurrentStage, CurrentRebus, Mistakes, MaxStages);
  lcDonePreviously_ = record.donePreviously;
  if (!record.donePreviously) {
    UnlockSt = record.unlockSt;
    Mistakes = record.mistakes;
    Score = record.score;
    platform::Logf("Prise = {}", PrizeLevelCoin);
    if (CoinTxt) CoinTxt->text = "+" + std::to_string(PrizeLevelCoin);
    const std::string pushId = links.pushUserId ? links.pushUserId() : std::string();
    const std::vector<std::string> events = FirstSolveEvents(pushId, CurrentStage, CurrentRebus, record);
    for (size_t i = 0; i + 1 < events.size(); ++i) CallLink(links.logEvent, events[i]);
    CallLink(links.logEventInt, events.back(), "level_complete", record.userDoneRebus);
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
  Prefs().Save();
}

void NewGameManager::AdCounter() {
  const int adsWatched = Prefs().GetInt(level_keys::kAdsWatched);
  const AdCounterStep step =
      StepAdCounter(CurrentStage, AskLink(links.isOnline), adsWatched, AskLink(links.interstitialReady));
  if (step.showInterstitial) {
    CallLink(links.showInterstitial);
    CallLink(links.loadInterstitial);
  }
  if (step.changed) Prefs().SetInt(level_keys::kAdsWatched, step.adsWatched);
}

void NewGameManager::NextRebus() {
  RebusMoveAI* view = stageView.Get();
  if (view) view->ResetInput("Ответ");
  if (CurrentStage >= 3) CallLink(links.showBanner);
  if (CurrentRebus < 8) {
    if (UnlockSt || !view) return;
    CallLink(links.enableTopButtons, false);
    view->StartTask(view->MoveRebusNext());
    return;
  }
  if (view) view->SetInputEnabled(true);
  if (UnlockSt) return;
  CallLink(links.onBack, false);
  if (CheckIfBoxCompleted()) CallLink(links.onBack, false);
}

bool NewGameManager::CheckIfBoxCompleted() const {
  return Prefs().GetInt(level_keys::CompletedInStage(CurrentStage)) == 9;
}

void NewGameManager::onLevelCompleteWeekly() {
  UnlockSt = false;
  if (CoinTxt) CoinTxt->text.clear();
  const std::string key = level_keys::FirstLetter(CurrentStage, CurrentRebus);
  if (Prefs().HasKey(key)) Prefs().DeleteKey(key);
  if (LScoreTxt) LScoreTxt->text.clear();
  lcOpen_ = true;
  lcClosing_ = false;
  lcDonePreviously_ = true;
  weeklyWindow_ = true;
  if (lcAnim) lcAnim->SetActive(true);
  if (backdrop) backdrop->SetActive(true);
  if (likeS) likeS->SetActive(true);
  if (krone) krone->SetActive(true);
  if (lCongTxt) {
    if (auto* text = lCongTxt->GetComponent<engine::TextMesh>()) {
      text->text = CongT[static_cast<size_t>(PickInRange(kWeeklyTextRange, engine::Engine::Get().random()))];
    }
  }
  if (!levelComplete) return;
  levelComplete->SetActive(true);
  engine::Weak<NewGameManager> self(this);
  engine::DoLocalMoveY(levelComplete->transform(), 0.f, 1.f)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(levelComplete)
      .OnComplete([self] {
        if (NewGameManager* m = self.Get()) m->onMoveCongTxt(true);
      });
}

// ---- The level-complete window ----

void NewGameManager::ShowLevelCompleteWindow(bool donePreviously) {
  lcOpen_ = true;
  lcClosing_ = false;
  weeklyWindow_ = false;
  if (LScoreTxt) LScoreTxt->text.clear();
  if (lcAnim) lcAnim->SetActive(true);
  if (backdrop) backdrop->SetActive(true);
  const Decorations decorations = DecorationsFor(Mistakes);
  if (likeS) likeS->SetActive(decorations.like);
  if (krone) krone->SetActive(decorations.crown);
  if (lCongTxt) {
    if (auto* text = lCongTxt->GetComponent<engine::TextMesh>()) {
      text->text =
          CongT[static_cast<size_t>(SelectTextNumberToDisplay(Mistakes, engine::Engine::Get().random()))];
    }
  }
  if (!levelComplete) return;
  levelComplete->SetActive(true);
  engine::Weak<NewGameManager> self(this);
  engine::DoLocalMoveY(levelComplete->transform(), 0.f, 1.f)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(levelComplete)
      .OnComplete([self, donePreviously] {
        if (NewGameManager* m = self.Get()) m->onMoveCongTxt(donePreviously);
      });
}

void NewGameManager::onMoveCongTxt(bool Pass) {
  if (!lCongTxt) {
    onMoveTxtSlow(Pass);
    return;
  }
  engine::Weak<NewGameManager> self(this);
  engine::DoLocalMoveX(lCongTxt->transform(), 0.03f, 0.25f)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(lCongTxt)
      .OnComplete([self, Pass] {
        if (NewGameManager* m = self.Get()) m->onMoveTxtSlow(Pass);
      });
}

void NewGameManager::onMoveTxtSlow(bool Pass) {
  engine::Weak<NewGameManager> self(this);
  if (Pass) {
    engine::Tween slide = lCongTxt ? engine::DoLocalMoveX(lCongTxt->transform(), 0.35f, 2.5f)
                                   : engine::DoFloat([] { return 0.f; }, [](float) {}, 1.f, 2.5f);
    slide.SetEase(engine::Ease::Linear).SetTarget(&gameObject()).OnComplete([self] {
      if (NewGameManager* m = self.Get()) m->onMoveCongTxt2();
    });
    return;
  }
  // First solve: the offer, the score line and the coins.
  lcSequence_ = engine::NewSequence();
  if (CurrentStage <= 2) {
    lcSequence_.InsertCallback(1.4f, [self] {
      if (NewGameManager* m = self.Get(); m && m->lcOpen_ && !m->lcClosing_) m->ShowButtonNext();
    });
  } else {
    ShowDoubleWin();
    lcSequence_.InsertCallback(2.2f, [self] {
      if (NewGameManager* m = self.Get(); m && m->lcOpen_ && !m->lcClosing_) m->ShowNoThanks();
    });
  }
  lcSequence_.SetTarget(&gameObject());
  onAddScore();
  engine::Engine::Get().input().SetTouchEnabled(true);
}

void NewGameManager::onAddScore() {
  engine::Weak<NewGameManager> self(this);
  auto dropCoins = [self] {
    NewGameManager* m = self.Get();
    if (!m) return;
    CallLink(m->links.sendToAudio, "onPlayCoin");
    if (m->coinLC) {
      engine::DoLocalMoveY(m->coinLC->transform(), -0.356f, 1.f)
          .SetEase(engine::Ease::OutBack)
          .SetTarget(m->coinLC);
    }
  };
  if (LScoreTxt) {
    engine::DoText(*LScoreTxt, "Счет: " + std::to_string(Score), 0.5f)
        .SetTarget(&LScoreTxt->gameObject())
        .OnComplete(dropCoins);
  } else {
    dropCoins();
  }
  if (lCongTxt) {
    engine::DoLocalMoveX(lCongTxt->transform(), 0.2f, 1.f).SetEase(engine::Ease::Linear).SetTarget(lCongTxt);
  }
}

void NewGameManager::ShowDoubleWin() {
  CallLink(links.showDoubleButton, AskLink(links.isOnline) && AskLink(links.rewardedAvailable));
}

void NewGameManager::ShowNoThanks() {
  CallLink(links.showNoThanksButton);
}

void NewGameManager::ShowButtonNext() {
  CallLink(links.showNextButton);
}

void NewGameManager::LVLCompleteAdWatched() {
  if (!lcOpen_ || lcClosing_ || lcDonePreviously_) return;
  if (CoinTxt) CoinTxt->text = "+" + std::to_string(2 * PrizeLevelCoin);
  doubleWin = true;
  AddbalanceToUser();
  CallLink(links.hideOfferButtons);
  onMoveCongTxt2();
}

void NewGameManager::LevelCompleteNTY() {
  if (!lcOpen_ || lcClosing_ || lcDonePreviously_) return;
  AddbalanceToUser();
  onMoveCongTxt2();
  CallLink(links.hideOfferButtons);
}

void NewGameManager::AddbalanceToUser() {
  platform::Log("we add balance");
  int prize = PrizeLevelCoin;
  if (doubleWin) {
    prize *= 2;
    doubleWin = false;
  }
  if (playerDB) {
    playerDB->SetPlayersMoney(playerDB->GetPlayersMoney() + prize);
    Prefs().Save();
  }
  CallLink(links.onCoinUpdate);
}

void NewGameManager::onMoveCongTxt2() {
  if (lcClosing_) return;
  lcClosing_ = true;
  lcSequence_.Kill();
  engine::Weak<NewGameManager> self(this);
  if (coinLC) engine::DoLocalMove(coinLC->transform(), coinLineRest, 0.4f).SetTarget(coinLC);
  engine::Tween slide = lCongTxt ? engine::DoLocalMoveX(lCongTxt->transform(),
                                                        lCongTxt->transform().localPosition().x + 5.f, 0.4f)
                                 : engine::DoFloat([] { return 0.f; }, [](float) {}, 1.f, 0.4f);
  slide.SetTarget(&gameObject()).OnComplete([self] {
    if (NewGameManager* m = self.Get()) m->offLCWin();
  });
  if (RebusMoveAI* view = stageView.Get()) view->Move = true;
  if (weeklyWindow_) return;
  engine::NewSequence()
      .InsertCallback(1.4f,
                      [self] {
                        if (NewGameManager* m = self.Get()) m->NextRebus();
                      })
      .SetTarget(&gameObject());
}

void NewGameManager::offLCWin() {
  engine::Weak<NewGameManager> self(this);
  auto after = [self] {
    NewGameManager* m = self.Get();
    if (!m) return;
    m->lcOpen_ = false;
    if (m->levelComplete) m->levelComplete->SetActive(false);
    m->onUnlockNewStage();
    if (m->lCongTxt) m->lCongTxt->transform().SetLocalPosition(m->lCongTxtRest);
    if (m->likeS) m->likeS->SetActive(false);
    if (m->krone) m->krone->SetActive(false);
    engine::Engine::Get().input().SetTouchEnabled(true);
    RebusMoveAI* view = m->stageView.Get();
    const bool stripOpen = view && view->spawnedTextInput;
    if (m->solvedPlace_ != 8 && !Prefs().HasKey(level_keys::kHandOnLC) && stripOpen && m->handOnLC) {
      m->handOnLC->SetActive(true);
    }
  };
  if (!levelComplete) {
    after();
    return;
  }
  engine::DoLocalMoveY(levelComplete->transform(), levelCompleteParkedY, 0.5f)
      .SetEase(engine::Ease::InBack)
      .SetTarget(levelComplete)
      .OnComplete(after);
}

void NewGameManager::offBackFH() {
  if (lcAnim) lcAnim->SetActive(false);
  if (backdrop) backdrop->SetActive(false);
  if (coinLC) coinLC->transform().SetLocalPosition(coinLineRest);
  engine::Weak<NewGameManager> self(this);
  engine::NewSequence()
      .InsertCallback(2.f,
                      [self] {
                        if (NewGameManager* m = self.Get()) m->EnableBtnsF();
                      })
      .SetTarget(&gameObject());
}

void NewGameManager::EnableBtnsF() {
  // A stage-unlocked message that is still open keeps the top buttons off.
  if (unlockStWin && unlockStWin->activeSelf()) return;
  CallLink(links.enableTopButtons, true);
}

void NewGameManager::onUnlockNewStage() {
  offBackFH();
  if (UnlockSt) {
    ShowUnlockMessage("вы разблокировали\nновую коробку.");
    return;
  }
  engine::PlayerPrefs& prefs = Prefs();
  if (playerDB && prefs.GetInt(level_keys::kLastStage) == MaxStages &&
      prefs.GetInt(level_keys::CompletedInStage(MaxStages)) == 9 && CurrentStage == MaxStages &&
      !playerDB->GetAllRebusesCompletedOrigMode()) {
    playerDB->SetAllRebusesCompletedOrigMode();
    ShowUnlockMessage("вы разгадали все\nребусы в этой коробке");
  }
}

void NewGameManager::ShowUnlockMessage(const std::string& text) {
  CallLink(links.enableTopButtons, false);
  CallLink(links.backToGridButton, true, false);
  boxIsBeingOpened = true;
  if (gameBackground) gameBackground->SetActive(false);
  CallLink(links.setRebInGame, false);
  if (backdrop) backdrop->SetActive(true);
  if (unlockStWin) {
    unlockStWin->SetActive(true);
    unlockStWin->transform().SetLocalScale({0.f, 0.f, 1.f});
    engine::DoScale(unlockStWin->transform(), 1.f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(unlockStWin);
  }
  if (unlockStTxt2) unlockStTxt2->text = text;
  if (RebusMoveAI* view = stageView.Get()) {
    if (engine::GameObject* field = view->spawnedTextInput.Get()) engine::Destroy(field);
  }
}

void NewGameManager::offUnlockNewStage() {
  if (!unlockStWin || !unlockStWin->activeSelf()) return;
  engine::Weak<NewGameManager> self(this);
  engine::DoScale(unlockStWin->transform(), engine::Vec3{0.f, 0.f, 1.f}, 0.4f)
      .SetEase(engine::Ease::InBack)
      .SetTarget(unlockStWin)
      .OnComplete([self] {
        NewGameManager* m = self.Get();
        if (!m) return;
        m->unlockStWin->SetActive(false);
        if (m->backdrop) m->backdrop->SetActive(false);
        m->boxIsBeingOpened = true;
        CallLink(m->links.onBack, m->UnlockSt);
        if (m->gameBackground) m->gameBackground->SetActive(false);
      });
}

void NewGameManager::onBackToUnlockSt() {
  offUnlockNewStage();
}

void NewGameManager::onPlaySound() {
  CallLink(links.sendToAudio, "onPlayLevelComplete");
}

void NewGameManager::onMoveBackLC() {
  if (lBackSH) lBackSH->SetActive(true);
  if (!levelComplete) return;
  engine::Weak<NewGameManager> self(this);
  engine::DoLocalMoveY(levelComplete->transform(), 3.88f, 1.f)
      .SetDelay(1.5f)
      .SetTarget(levelComplete)
      .OnComplete([self] {
        if (NewGameManager* m = self.Get(); m && m->lBackSH) m->lBackSH->SetActive(false);
      });
}

void NewGameManager::onShowTutorial() {
  if (spawnedTutorial) return;
  isTutorial = true;
  CallLink(links.showSettingsBackdrop, true);
  engine::GameObject* tutorial = engine::Instantiate("Tutorial", tutorialParent);
  if (tutorial) {
    tutorial->SetName("Tutorial");
    tutorial->transform().SetLocalPosition({0.f, 0.07f, -9.3f});
    tutorial->transform().SetLocalScale(engine::Vec3::One());
    spawnedTutorial = tutorial;
  }
  CallLink(links.enableTopButtons, false);
}

// ---- Hints ----

void NewGameManager::onShoeHints() {
  CallLink(links.enableTopButtons, false);
  StartTask(OpenHintWindow());
}

engine::Task NewGameManager::OpenHintWindow() {
  if (playerDB && !playerDB->GetHintTutorialOpened()) {
    const bool wasOpen = hintTutorial && hintTutorial->tutorialOpened;
    if (hintTutorial) {
      hintTutorial->CloseHintTutorial();
    } else {
      playerDB->SetHintTutorialOpened(2);
    }
    if (wasOpen) co_await engine::WaitSeconds(hintTutorial->tutorialAppearingSpeed);
  }
  if (brainHint && brainHint->gameObject().activeSelf()) {
    brainWasOpened_ = true;
    brainHint->HideAllTexts();
  }
  if (backdrop) backdrop->SetActive(true);
  if (hintWindowScript) {
    // The prices shown are the prices paid.
    const int prices[] = {PriceWord, PriceLetter, kBrainHintPrice};
    for (size_t i = 0; i < 3; ++i) {
      engine::GameObject* price = hintWindowScript->buttons[i].price;
      if (auto* text = price ? price->GetComponent<engine::TextMesh>() : nullptr)
        text->text = std::to_string(prices[i]);
    }
  }
  if (hintWindow) {
    hintWindow->SetActive(true);
    // Free hints show no price (the window's buttons show theirs when enabled).
    if (RebusMoveAI* view = stageView.Get()) view->SetHintStatus();
    engine::DoScale(hintWindow->transform(), 1.f, 0.3f).SetTarget(hintWindow);
  }
}

void NewGameManager::onBackHint() {
  CallLink(links.offCoinPanel);
  if (hintWindow) {
    engine::Weak<NewGameManager> self(this);
    engine::DoScale(hintWindow->transform(), 0.f, 0.3f).SetTarget(hintWindow).OnComplete([self] {
      NewGameManager* m = self.Get();
      if (m && !m->boxIsBeingOpened) CallLink(m->links.enableTopButtons, true);
    });
  }
  if (brainWasOpened_) {
    brainWasOpened_ = false;
    if (brainHint) brainHint->gameObject().SetActive(true);
  }
  if (notEnoughMoney && notEnoughMoney->gameObject().activeSelf()) notEnoughMoney->ClosePopUp();
  if (backdrop) backdrop->SetActive(false);
  FLetter.clear();
}

bool NewGameManager::Pay(HintKind kind, int price) {
  if (!playerDB) return false;
  const HintPaid paid = PayForHint(*playerDB, kind, price);
  if (paid == HintPaid::NotEnoughMoney) {
    if (notEnoughMoney) notEnoughMoney->gameObject().SetActive(true);
    return false;
  }
  CallLink(links.logEvent, std::string(HintEventName(kind, paid == HintPaid::Free)));
  if (paid == HintPaid::Coins) {
    CallLink(links.onCoinUpdate);
    if (kind == HintKind::Brain) {
      Prefs().SetInt(level_keys::kBrainHintFreeUsed, 1);
      if (hintActivator && hintActivator->whatsDrawn.button) {
        if (auto* script = hintActivator->whatsDrawn.button->GetComponent<HintButtonScript>()) {
          if (script->priceObject) script->priceObject->SetActive(true);
        }
      }
    }
  }
  if (RebusMoveAI* view = stageView.Get()) view->SetHintStatus();
  return true;
}

void NewGameManager::onShowWord() {
  RebusMoveAI* view = stageView.Get();
  if (!view || boxIsBeingOpened) return;
  if (!Pay(HintKind::Word, PriceWord)) return;
  if (view->textInput) view->textInput->SetText(CurrentAnswer());
  onBackHint();
  onSticker();
}

void NewGameManager::onShowFirstLetter() {
  RebusMoveAI* view = stageView.Get();
  if (!view) return;
  if (!Pay(HintKind::FirstLetter, PriceLetter)) return;
  ShowFirstLetter();
  FLetter = FirstLetterOf(CurrentAnswer());
  Prefs().SetString(level_keys::FirstLetter(CurrentStage, CurrentRebus), FLetter);
  if (hintActivator) hintActivator->ShowFirstLetterHint(false);
  onBackHint();
  if (playerDB) playerDB->SetBoughtHints(CurrentStage, CurrentRebus, 0, 1);
}

void NewGameManager::ShowBrainHint() {
  if (!stageView) return;
  if (!Pay(HintKind::Brain, kBrainHintPrice)) return;
  if (brainHint) brainHint->gameObject().SetActive(true);
  brainWasOpened_ = false;
  if (playerDB) playerDB->SetBoughtHints(CurrentStage, CurrentRebus, 1, 0);
  if (hintActivator) hintActivator->ShowWhatsDrawnHint(false);
  onBackHint();
}

void NewGameManager::ShowFirstLetter() {
  RebusMoveAI* view = stageView.Get();
  if (!view || !view->textInput) return;
  const std::string letter = FirstLetterOf(CurrentAnswer());
  if (view->textInput->placeholder) {
    if (auto* text = view->textInput->placeholder->GetComponent<engine::TextMesh>()) text->text = letter;
  }
  view->textInput->SetText(letter);
}

void NewGameManager::ChangeHintState() {
  SetEmptyText();
  const RegModeRebusHint hints =
      playerDB ? playerDB->GetBoughtHints(CurrentStage, CurrentRebus) : RegModeRebusHint{};
  if (hints.exists && hints.hintFirstLetter == 1) {
    if (hintActivator) hintActivator->ShowFirstLetterHint(false);
    ShowFirstLetter();
  } else {
    if (hintActivator) hintActivator->ShowFirstLetterHint(true);
    if (hints.exists) ShowDefaultEmptyText();
  }
  if (hints.exists && hints.hintWhatsDrawn == 1) {
    if (hintActivator) hintActivator->ShowWhatsDrawnHint(false);
    if (brainHint) brainHint->gameObject().SetActive(true);
  } else if (hintActivator) {
    hintActivator->ShowWhatsDrawnHint(true);
  }
  boxIsBeingOpened = false;
}

void NewGameManager::onShowVideo() {
  if (AskLink(links.rewardedAvailable)) CallLink(links.showRewarded, std::string("MonetReward"));
}

void NewGameManager::onVideoShowed() {
  if (playerDB) playerDB->SetPlayersMoney(playerDB->GetPlayersMoney() + 50);
  CallLink(links.onCoinUpdate);
}

}  // namespace rebus
