#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class TextMesh;
}

namespace rebus {

// The countdown to the device's midnight, "H:MM:SS".
class DailyTimer : public engine::Component {
 public:
  engine::TextMesh* timerText = nullptr;

  // 24 hours minus a time of day: hours without a leading zero, minutes and seconds in two digits.
  static std::string TimeToMidnight(int hour, int minute, int second);

 protected:
  void Update() override;
};

}  // namespace rebus
