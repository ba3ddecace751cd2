/*
 * Declines a double-win offer: the plain reward is set going and one shared helper hides the ad
 * buttons.
 */
#include "rewards/nty_button.h"

#include "engine/find.h"
#include "engine/game_object.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_ai.h"

namespace rebus {

void NTYButton::HideOffers() {
  if (!adButtons) adButtons = engine::FindObjectOfType<ActivateSpecificAdButton>(true);
  if (ActivateSpecificAdButton* buttons = adButtons.Get()) buttons->DisableAllAdButtons();
}

void NTYButton::DailyRewardNTY() {
  if (DailyAI::instace != nullptr) DailyAI::instace->onMoveCoins();
  HideOffers();
}

void NTYButton::LevelCompleteNTY() {
  HideOffers();
  // Either hook may be unset and is then skipped, since calling an empty std::function throws.
  if (payLevelPrize) payLevelPrize();
  if (moveCongratulationAway) moveCongratulationAway();
}

}  // namespace rebus
