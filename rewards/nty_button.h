#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace rebus {

class ActivateSpecificAdButton;

// The no-thanks buttons of the double-win offers: decline the video and take the reward undoubled.
class NTYButton : public engine::Component {
 public:
  // The offers' buttons (found among the loaded objects when unset).
  engine::Weak<ActivateSpecificAdButton> adButtons;
  // The level-complete window's prize, paid once, and its congratulation text moved away (regular mode).
  std::function<void()> payLevelPrize;
  std::function<void()> moveCongratulationAway;

  // The daily reward's coins fly undoubled; every offer button is hidden.
  void DailyRewardNTY();
  // The level's prize is paid once; the congratulation text goes; every offer button is hidden.
  void LevelCompleteNTY();

 private:
  void HideOffers();
};

}  // namespace rebus
