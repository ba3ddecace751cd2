#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Button;
}

namespace rebus {

class StageDisplayer;

// Turns clicks on the marks row into OnMarkClicked(place, snapSpeed).
class LevelSwitcher : public engine::Component {
 public:
  StageDisplayer* displayer = nullptr;  // the row whose marks it listens to (this object's when unset)
  float snapSpeed = 0.5f;

  // Raised with the clicked place and snapSpeed.
  engine::Event<int, float> OnMarkClicked;

  // A mark was clicked: logs "user clicked mark #{0}" and raises OnMarkClicked.
  void ClickMark(int number);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Wire(const std::vector<engine::Button*>& items);
  std::uint64_t subscription_ = 0;
};

}  // namespace rebus
