#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

// The daily reward's coin panel: three coins (each with an effect child "Par") and the amount's label.
// When enabled it records the coins' positions and sets its own scale to zero so it can grow in; when
// switched off it puts the coins back.
class DailyRewardCoinsPanel : public engine::Component {
 public:
  std::vector<engine::Weak<engine::GameObject>> coins;
  engine::Weak<engine::TextMesh> coinsText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Vec3> starts_;
};

}  // namespace rebus
