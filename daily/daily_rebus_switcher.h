#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

class NewModePlayerDatabase;

// The marks that tell whether today's daily rebus is done ("currentDayDailyDone").
class DailyRebusSwitcher : public engine::Component {
 public:
  engine::GameObject* dailyDone = nullptr;
  engine::GameObject* dailyNotDone = nullptr;
  // The store (found when unset).
  NewModePlayerDatabase* playerDB = nullptr;

  // Shows the done mark for a type other than 0 and the not-done mark for 0; hides the other.
  void ChangeDaily(int dailyRebusTypeNumber);

 protected:
  void Awake() override;
};

}  // namespace rebus
