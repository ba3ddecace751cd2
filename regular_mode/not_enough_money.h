#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class TextMesh;
}

namespace rebus {

// The pop-up for too few coins: grows in with one of its texts picked at random.
class NotEnoughMoney : public engine::Component {
 public:
  engine::TextMesh* text = nullptr;
  std::vector<std::string> notEnoughMoneyText;
  float appearingSpeed = 0.4f;
  float delayBeforeTextAppearing = 1.f;
  engine::Vec3 panelScale{0.9f, 0.9f, 1.f};
  // Run after the pop-up has closed (the scene re-activates its back-key handler).
  std::function<void()> onClosed;

  // Shrinks the panel and hides it.
  void ClosePopUp();

 protected:
  void OnEnable() override;

 private:
  engine::Task ShowText();
};

}  // namespace rebus
