#pragma once

#include <array>

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The hint window: for each of its three buttons the price text, the coin picture and the text saying the
// hint is free; a free hint shows that text instead of the price and the coin.
class HintWindow : public engine::Component {
 public:
  struct ButtonLook {
    engine::GameObject* price = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* freeText = nullptr;
  };
  std::array<ButtonLook, 3> buttons{};  // whole word, first letter, brain hint

  void SetHint1Status(bool free) { SetStatus(0, free); }
  void SetHint2Status(bool free) { SetStatus(1, free); }
  void SetHint3Status(bool free) { SetStatus(2, free); }
  // Free uses left of each kind: the free text says how many (button 0..2).
  void SetFreeUses(int button, int uses);

 private:
  void SetStatus(int button, bool free);
};

}  // namespace rebus
