/*
 * Times when the buttons of the doubling offers appear, using delayed tasks, and handles refusals.
 * Each task asks Buttons() again after a wait, since the object may have gone meanwhile. Refusing
 * the daily offer passes control to DailyAI; refusing the level-complete one hides its objects and
 * then runs the callbacks that are set.
 */
#include "rewards/daily_choise_script.h"

#include "engine/find.h"
#include "engine/game_object.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_ai.h"

namespace rebus {

// Searches only while the weak handle is empty, so a lost object is looked for again on the next
// call; the result can still be null.
ActivateSpecificAdButton* DailyChoiseScript::Buttons() {
  if (!adButtons) adButtons = engine::FindObjectOfType<ActivateSpecificAdButton>(true);
  return adButtons.Get();
}

void DailyChoiseScript::OfferDailyDoubling() {
  StartTask(DailyOffer());
}

engine::Task DailyChoiseScript::DailyOffer() {
  ActivateSpecificAdButton* buttons = Buttons();
  if (buttons == nullptr) co_return;
  buttons->ActivateButton(0);
  co_await engine::WaitSeconds(1.0);
  if ((buttons = Buttons())) {
    if (engine::GameObject* nty = buttons->dailyNTYbutton.Get()) nty->SetActive(true);
  }
}

void DailyChoiseScript::OfferLevelCompleteDoubling() {
  StartTask(LevelCompleteOffer());
}

engine::Task DailyChoiseScript::LevelCompleteOffer() {
  if (ActivateSpecificAdButton* buttons = Buttons()) buttons->ActivateButton(2);
  co_await engine::WaitSeconds(0.3);
  co_await engine::WaitSeconds(1.4);
  if (ActivateSpecificAdButton* buttons = Buttons()) {
    if (engine::GameObject* next = buttons->buttonNext.Get()) next->SetActive(true);
  }
  // Counted from the start of the offer, "next" is due at 0.3 + 1.4 = 1.7 s and the no-thanks
  // button at 2.2 s.
  co_await engine::WaitSeconds(0.5);
  if (ActivateSpecificAdButton* buttons = Buttons()) {
    if (engine::GameObject* nty = buttons->lvlCompleteNTYbutton.Get()) nty->SetActive(true);
  }
}

void DailyChoiseScript::NoThanksPressed() {
  if (DailyAI::instace != nullptr) DailyAI::instace->onMoveCoins();
}

void DailyChoiseScript::NoThanksPressedLevelComplete() {
  HideAll();
  if (moveCongratulationAway) moveCongratulationAway();
  if (payLevelPrize) payLevelPrize();
}

void DailyChoiseScript::HideAll() {
  if (engine::GameObject* o = doubleWinObject.Get()) o->SetActive(false);
  if (engine::GameObject* o = noThanksObject.Get()) o->SetActive(false);
}

}  // namespace rebus
