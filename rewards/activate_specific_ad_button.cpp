/*
 * Switches the reward offer buttons on and off and links the ads controller's doubling event to
 * the daily reward. Start subscribes, the event runs DisableButtons, and OnDisable ends the
 * subscription. The buttons are held weakly, so those that no longer exist are skipped.
 */
#include "rewards/activate_specific_ad_button.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "platform/device.h"
#include "rewards/daily_ai.h"
#include "services/ads_ai.h"

namespace rebus {

namespace {
void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void ActivateSpecificAdButton::Start() {
  engine::DontDestroyOnLoad(&gameObject());
  AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
  if (ads == nullptr) return;
  // The controller is remembered along with the id, because OnDisable must unsubscribe from the
  // same one.
  subscribed_ = ads;
  id_ = ads->events.OnDoubleDailyReceived.Subscribe([this] { DisableButtons(); });
}

void ActivateSpecificAdButton::OnDisable() {
  // The pointer is followed only while it is still the current instance; a stored controller may
  // be gone by now.
  if (subscribed_ != nullptr && subscribed_ == AdsAI::instanse)
    subscribed_->events.OnDoubleDailyReceived.Unsubscribe(id_);
  subscribed_ = nullptr;
}

void ActivateSpecificAdButton::ActivateButton(int n) {
  switch (n) {
    case 0:
      Show(doubleDailyChoise, true);
      return;
    case 1:
      Show(doubleFortune, true);
      return;
    case 2: {
      Show(doubleLevelComplete, true);
      AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
      // Decided once, at the moment of showing; the button does not follow later changes of
      // network or video.
      const bool canWatch = platform::IsNetworkReachable() && ads && ads->RewardedAvailable();
      if (engine::GameObject* o = doubleLevelComplete.Get()) {
        if (auto* button = o->GetComponent<engine::Button>()) button->interactable = canWatch;
      }
      return;
    }
    default:
      return;
  }
}

void ActivateSpecificAdButton::DisableAllAdButtons() {
  for (auto* object : {&doubleDailyChoise, &doubleFortune, &doubleLevelComplete, &dailyNTYbutton,
                       &lvlCompleteNTYbutton, &buttonNext}) {
    Show(*object, false);
  }
}

void ActivateSpecificAdButton::DisableAllButtonsOrigMode() {
  DisableAllAdButtons();
}

void ActivateSpecificAdButton::DisableButtons() {
  DisableAllAdButtons();
  // The buttons are hidden first, then the daily reward checks for itself whether its offer is
  // still open.
  if (DailyAI::instace != nullptr) DailyAI::instace->OnRewardReceivedAndButtonsDisabled();
}

}  // namespace rebus
