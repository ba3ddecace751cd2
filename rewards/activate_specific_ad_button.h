#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus {

class AdsAI;

// The double-win offers' buttons: the three "watch a video to double" buttons (daily reward, wheel, level
// complete), the two no-thanks buttons and the level-complete "next" button. When the daily reward's
// doubling video ("OpenPictavo") has been watched it hides them all and tells the daily reward. Kept across
// scenes; its buttons are the current scene's.
class ActivateSpecificAdButton : public engine::Component {
 public:
  engine::Weak<engine::GameObject> doubleDailyChoise;
  engine::Weak<engine::GameObject> doubleFortune;
  engine::Weak<engine::GameObject> doubleLevelComplete;
  engine::Weak<engine::GameObject> dailyNTYbutton;
  engine::Weak<engine::GameObject> lvlCompleteNTYbutton;
  engine::Weak<engine::GameObject> buttonNext;
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;

  // 0 shows the daily button, 1 the wheel's, 2 the level-complete one (taking touches only online with a
  // video available); other values do nothing.
  void ActivateButton(int n);
  // Hide the three double-win buttons, both no-thanks buttons and "next".
  void DisableAllAdButtons();
  void DisableAllButtonsOrigMode();
  // The same, then the daily reward doubles its coins.
  void DisableButtons();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  AdsAI* subscribed_ = nullptr;
  engine::Event<>::Id id_ = 0;
};

}  // namespace rebus
