/*
 * Runs the window that follows a solved rebus, from its drop-in to the payout and the move to the
 * next rebus, plus the stage message and the tutorial. ShowLevelCompleteWindow starts a chain in
 * which each tween's completion calls the next step: onMoveCongTxt, onMoveTxtSlow, onMoveCongTxt2,
 * offLCWin. A repeated solve runs through by itself, while a first solve stops after its score
 * until the player's choice or the back key continues it. The flags lcOpen_, lcClosing_ and
 * lcOfferShown_ are shared by these steps and keep late taps and timers from paying or closing
 * twice.
 */
#include "regular_mode/new_game_manager.h"

#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"
#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "core/pending_prize.h"
#include "core/player_info.h"
#include "core/prefs_keys.h"
#include "core/saturating.h"
#include "core/wallet.h"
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
#include "regular_mode/regular_texts.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/ui/coin_flight.h"

namespace rebus {

namespace {
engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}
}  // namespace

// ---- The level-complete window ----

void NewGameManager::ShowLevelCompleteWindow(bool donePreviously) {
  lcOpen_ = true;
  // onMoveCongTxt2 leaves lcClosing_ set after a window has closed, so without this reset the next
  // window could be neither paid nor closed.
  lcClosing_ = false;
  lcOfferShown_ = false;
  weeklyWindow_ = false;
  if (LScoreTxt) LScoreTxt->text.clear();
  ShowSolvedWord(donePreviously);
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

void NewGameManager::ShowSolvedWord(bool donePreviously) {
  const int level = LevelIndex(CurrentStage, CurrentRebus);
  if (answerTxt) answerTxt->text = weeklyWindow_ ? std::string() : CurrentAnswer();
  if (readingTxt) {
    // LevelIndex is 1-based and readings is 0-based: index 12 reads readings[11]. An index below 1
    // or past the list leaves the line blank.
    const bool known = !weeklyWindow_ && level >= 1 && static_cast<size_t>(level) <= readings.size();
    readingTxt->text = known ? readings[static_cast<size_t>(level - 1)] : std::string();
  }
  // A solve that pays nothing shows no coin line, and a repeated one says why.
  if (noteTxt) {
    noteTxt->gameObject().SetActive(donePreviously && !weeklyWindow_);
    noteTxt->text = regular_texts::kAlreadySolved;
  }
  if (coinLC) coinLC->SetActive(!donePreviously);
  if (donePreviously && CoinTxt) CoinTxt->text.clear();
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

// Splits the two kinds of solve. With Pass (solved before) the text drifts for 2.5 s and the
// window then closes unasked; a first solve leaves the window open and waits for the player.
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
  // Up to stage 2 only the Next button comes, after 1.4 s. From stage 3 the double offer is made
  // at once and the refusal 2.2 s later. Both timers check the flags because the window may
  // already be closing when they fire.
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
  // Shared by both branches below: the coins drop when the score line has finished typing (0.5 s),
  // and a missing LScoreTxt only skips that wait.
  auto dropCoins = [self] {
    NewGameManager* m = self.Get();
    if (!m) return;
    m->Context().Sound("onPlayCoin");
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
  CallLink(links.showDoubleButton, Context().Online() && Context().Ads().IsRewardedVideoAvailable());
}

void NewGameManager::ShowNoThanks() {
  lcOfferShown_ = true;
  CallLink(links.showNoThanksButton);
}

void NewGameManager::ShowButtonNext() {
  lcOfferShown_ = true;
  CallLink(links.showNextButton);
}

bool NewGameManager::BackOnLevelComplete() {
  if (!lcOpen_) return false;
  // Before the offer shows and during closing, the press is reported as handled but does nothing.
  // Afterwards it counts as the refusal and pays the single prize.
  if (lcOfferShown_ && !lcClosing_) LevelCompleteNTY();
  return true;
}

void NewGameManager::LVLCompleteAdWatched() {
  if (!lcOpen_ || lcClosing_ || lcDonePreviously_) return;
  if (CoinTxt) CoinTxt->text = "+" + std::to_string(2 * PrizeLevelCoin);
  // Must be set before AddbalanceToUser, which reads and clears it. With PrizeLevelCoin at 10 the
  // line shows +20 and the prize part of the payout is 20.
  doubleWin = true;
  AddbalanceToUser();
  CallLink(links.hideOfferButtons);
  onMoveCongTxt2();
}

void NewGameManager::LevelCompleteNTY() {
  // Keeps the payout to one per window: onMoveCongTxt2 sets lcClosing_, so a second tap or a
  // refusal after a watched ad returns here.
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
  if (!playerDB) return;
  // The prize kept with the solve is paid now (with anything an earlier window left unpaid), in the
  // wallet's flush; the coins fly from the window's coin line to the counter.
  const int earlier = std::max(0, pending_prize::Take(playerDB->Prefs()) - PrizeLevelCoin);
  engine::Weak<NewGameManager> self(this);
  GrantCoinsWithFlight(AddSaturating(prize, earlier), {coinLC, coinCounter, coinCounterLabel, coinFlight},
                       [self] {
                         if (NewGameManager* m = self.Get()) CallLink(m->links.onCoinUpdate);
                       });
}

void NewGameManager::onMoveCongTxt2() {
  // The first caller wins and later ones are dropped. Killing lcSequence_ below stops a button
  // that still waits on its timer from appearing in a closing window.
  if (lcClosing_) return;
  lcClosing_ = true;
  lcOfferShown_ = false;
  lcSequence_.Kill();
  engine::Weak<NewGameManager> self(this);
  if (coinLC) engine::DoLocalMove(coinLC->transform(), coinLineRest, 0.4f).SetTarget(coinLC);
  engine::Tween slide = lCongTxt ? engine::DoLocalMoveX(lCongTxt->transform(),
                                                        lCongTxt->transform().localPosition().x + 5.f, 0.4f)
                                 : engine::DoFloat([] { return 0.f; }, [](float) {}, 1.f, 0.4f);
  // The text fades out as it starts to slide, so it is gone before it passes the window's edge.
  if (lCongTxt) {
    if (auto* text = lCongTxt->GetComponent<engine::TextMesh>())
      engine::DoFade(*text, 0.f, 0.1f).SetEase(engine::Ease::Linear).SetTarget(lCongTxt);
  }
  slide.SetTarget(&gameObject()).OnComplete([self] {
    if (NewGameManager* m = self.Get()) m->offLCWin();
  });
  if (RebusMoveAI* view = stageView.Get()) view->Move = true;
  if (weeklyWindow_) return;
  // The text slide ends at 0.4 s and offLCWin's lift takes 0.5 s more, so the window is gone at
  // 0.9 s and NextRebus follows at 1.4 s. A weekly window has returned above and does not advance.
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
    // onMoveCongTxt2 pushed the text 5 units aside and faded it to 0, so position and alpha are
    // restored for the next window.
    if (m->lCongTxt) {
      m->lCongTxt->transform().SetLocalPosition(m->lCongTxtRest);
      if (auto* text = m->lCongTxt->GetComponent<engine::TextMesh>())
        text->color = text->color.WithAlpha(1.f);
    }
    if (m->likeS) m->likeS->SetActive(false);
    if (m->krone) m->krone->SetActive(false);
    engine::Engine::Get().input().SetTouchEnabled(true);
    RebusMoveAI* view = m->stageView.Get();
    const bool stripOpen = view && view->spawnedTextInput;
    // The hand needs a following place (solvedPlace_ is 0-based, 8 is the ninth), an absent
    // kHandOnLC key and an existing answer field.
    if (m->solvedPlace_ != 8 && !Prefs().HasKey(keys::kHandOnLC) && stripOpen && m->handOnLC) {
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
  // This timer starts before onUnlockNewStage decides on a message, which is why EnableBtnsF looks
  // for an open message when it fires 2 s later.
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
  // Goes first because it hides the backdrop, which ShowUnlockMessage turns on again; in the other
  // order the message would stand without it.
  offBackFH();
  if (UnlockSt) {
    ShowUnlockMessage("вы разблокировали\nновую коробку.");
    return;
  }
  engine::PlayerPrefs& prefs = Prefs();
  // The all-solved message needs the last stage open, nine solves counted in it, that stage being
  // played and the flag still unset. Setting the flag keeps the message from returning after later
  // solves.
  if (playerDB && prefs.GetInt(keys::kLastStage) == MaxStages &&
      prefs.GetInt(keys::CompletedInStage(MaxStages)) == 9 && CurrentStage == MaxStages &&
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
        // UnlockSt also chose the message in onUnlockNewStage, so the link gets true after a new
        // box and false after the all-solved text. It waits for the shrink, so the message is gone
        // first.
        CallLink(m->links.onBack, m->UnlockSt);
        if (m->gameBackground) m->gameBackground->SetActive(false);
      });
}

void NewGameManager::onBackToUnlockSt() {
  offUnlockNewStage();
}

void NewGameManager::onPlaySound() {
  Context().Sound("onPlayLevelComplete");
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
  // One tutorial at a time: a call while spawnedTutorial lives changes nothing.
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

}  // namespace rebus
