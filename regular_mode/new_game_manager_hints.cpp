/*
 * Runs the hint side of level play: opening and closing the hint window, charging for a hint and
 * putting its result on screen. The methods that sell a hint go through Pay first and reveal
 * nothing when it returns false; after a payment they show the hint and close the window through
 * onBackHint. The first-letter and brain hints are also recorded in the player database, and
 * ChangeHintState reads that record back to restore them for CurrentStage and CurrentRebus.
 */
#include "regular_mode/new_game_manager.h"

#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"
#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "core/prefs_keys.h"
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
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/ui/dialog.h"

namespace rebus {

namespace {
engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

// The first code point of a text.
std::string FirstLetterOf(const std::string& text) {
  // Cutting at a code point boundary keeps a multi-byte letter whole: if the first letter takes
  // two bytes, bounds[1] is 2 and both bytes are returned. Fewer than two boundaries means there
  // is no letter to cut.
  const std::vector<size_t> bounds = engine::Utf8Boundaries(text);
  return bounds.size() < 2 ? std::string() : text.substr(0, bounds[1]);
}
}  // namespace

// ---- Hints ----

void NewGameManager::onShoeHints() {
  // The buttons go off before the task starts because the task may wait for the tutorial to close.
  // onBackHint turns them on again.
  CallLink(links.enableTopButtons, false);
  StartTask(OpenHintWindow());
}

engine::Task NewGameManager::OpenHintWindow() {
  if (playerDB && !playerDB->GetHintTutorialOpened()) {
    // Read before CloseHintTutorial, since the wait below is needed only if the tutorial was on
    // screen at this moment.
    const bool wasOpen = hintTutorial && hintTutorial->tutorialOpened;
    if (hintTutorial) {
      hintTutorial->CloseHintTutorial();
    } else {
      playerDB->SetHintTutorialOpened(2);
    }
    if (wasOpen) co_await engine::WaitSeconds(hintTutorial->tutorialAppearingSpeed);
  }
  // Remembers that the brain hint was showing, so that onBackHint can bring it back.
  if (brainHint && brainHint->gameObject().activeSelf()) {
    brainWasOpened_ = true;
    brainHint->HideAllTexts();
  }
  if (backdrop) backdrop->SetActive(true);
  if (hintWindowScript) {
    // The prices shown are the prices paid.
    const int prices[] = {PriceWord, PriceLetter, kBrainHintPrice};
    // The order of prices must match the order of the window's buttons: word, first letter, brain.
    // A button without a price object or text is skipped.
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
    // The callback runs when the 0.3 s tween ends, by which time the manager may be gone, hence
    // the weak reference. The busy flag is also read then, so the top buttons stay off if a box is
    // being opened.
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
  if (noVideoWindow) noVideoWindow->Close();
  if (backdrop) backdrop->SetActive(false);
  FLetter.clear();
}

// Returns true when the hint may be given, free or for coins. Callers must check everything else
// they need beforehand, because the coins are already spent when it returns.
bool NewGameManager::Pay(HintKind kind, int price) {
  if (!playerDB) return false;
  const HintPaid paid = PayForHint(*playerDB, kind, price);
  if (paid == HintPaid::NotEnoughMoney) {
    if (notEnoughMoney) notEnoughMoney->gameObject().SetActive(true);
    return false;
  }
  Context().LogEvent(HintEventName(kind, paid == HintPaid::Free));
  if (paid == HintPaid::Coins) {
    CallLink(links.onCoinUpdate);
    // Reached only after a coin payment, so a free brain hint does not set this key or show the
    // price object here.
    if (kind == HintKind::Brain) {
      Prefs().SetInt(keys::kBrainHintFreeUsed, 1);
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
  // The busy flag is tested ahead of Pay, so a tap during that time costs nothing.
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
  // FLetter has to be stored before onBackHint, which clears it.
  FLetter = FirstLetterOf(CurrentAnswer());
  Prefs().SetString(keys::FirstLetter(CurrentStage, CurrentRebus), FLetter);
  if (hintActivator) hintActivator->ShowFirstLetterHint(false);
  onBackHint();
  if (playerDB) playerDB->SetBoughtHints(CurrentStage, CurrentRebus, 0, 1);
}

void NewGameManager::ShowBrainHint() {
  if (!stageView) return;
  if (!Pay(HintKind::Brain, kBrainHintPrice)) return;
  if (brainHint) brainHint->gameObject().SetActive(true);
  // The hint has just been shown, so onBackHint has nothing to restore.
  brainWasOpened_ = false;
  if (playerDB) playerDB->SetBoughtHints(CurrentStage, CurrentRebus, 1, 0);
  if (hintActivator) hintActivator->ShowWhatsDrawnHint(false);
  onBackHint();
}

// Takes the letter from CurrentAnswer rather than FLetter, so it also works from ChangeHintState,
// after FLetter was cleared. It charges nothing.
void NewGameManager::ShowFirstLetter() {
  RebusMoveAI* view = stageView.Get();
  if (!view || !view->textInput) return;
  const std::string letter = FirstLetterOf(CurrentAnswer());
  if (view->textInput->placeholder) {
    if (auto* text = view->textInput->placeholder->GetComponent<engine::TextMesh>()) text->text = letter;
  }
  view->textInput->SetText(letter);
}

// Brings the input text and the hint buttons in line with what was bought for the current place.
// The text is reset first, so nothing from the previous rebus remains when no letter was bought.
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
  // Cleared last, once the hints are in place; from here onShowWord accepts taps again.
  boxIsBeingOpened = false;
}

void NewGameManager::onShowVideo() {
  if (Context().Ads().IsRewardedVideoAvailable()) {
    Context().Ads().ShowRewardedVideo("MonetReward");
  } else if (noVideoWindow) {
    noVideoWindow->Open();
  }
}

void NewGameManager::onVideoShowed() {
  // The grant comes before the link, so the new balance is already stored when onCoinUpdate runs.
  if (playerDB) wallet::Grant(playerDB->Prefs(), 50);
  CallLink(links.onCoinUpdate);
}

}  // namespace rebus
