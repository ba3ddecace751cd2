#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus {

class ActivateSpecificAdButton;

// The timing of the double-win offers: the daily reward shows its double-win button at once and its
// no-thanks button 1 s later; the level-complete window shows its double-win button, asks for the
// no-thanks button after 0.3 s (shown 1.9 s later) and shows "next" 1.4 s after that.
class DailyChoiseScript : public engine::Component {
 public:
  // The offers' buttons (found among the loaded objects when unset).
  engine::Weak<ActivateSpecificAdButton> adButtons;
  // The level-complete offer's double-win object and no-thanks object.
  engine::Weak<engine::GameObject> doubleWinObject;
  engine::Weak<engine::GameObject> noThanksObject;
  // The level-complete window's prize, paid once, and its congratulation text moved away (regular mode).
  std::function<void()> payLevelPrize;
  std::function<void()> moveCongratulationAway;

  // The daily reward's offer.
  void OfferDailyDoubling();
  // The level-complete window's offer.
  void OfferLevelCompleteDoubling();
  // The daily reward's coins fly undoubled (the offer's buttons stay as they are).
  void NoThanksPressed();
  // Hides the level-complete offer, moves the congratulation text away and pays the prize once.
  void NoThanksPressedLevelComplete();
  // Hides the level-complete offer's two objects.
  void HideAll();

 private:
  ActivateSpecificAdButton* Buttons();
  engine::Task DailyOffer();
  engine::Task LevelCompleteOffer();
};

}  // namespace rebus
