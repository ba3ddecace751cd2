#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

// Marks the brain-hint and first-letter buttons of the hint window as available or in use: a hint in use
// has its button disabled and its pictures drawn at alpha 0.4.
class HintActivator : public engine::Component {
 public:
  struct HintButton {
    engine::Button* button = nullptr;
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::TextMesh*> texts;
    std::vector<engine::Color> spriteColors;  // normal colours (captured on first use when empty)
    std::vector<engine::Color> textColors;
  };
  HintButton whatsDrawn;
  HintButton firstLetter;

  // true: the brain hint can be taken; false: it is in use for the shown rebus.
  void ShowWhatsDrawnHint(bool shouldBeShown) { Show(whatsDrawn, shouldBeShown); }
  // true: the first letter can be taken; false: it is in use for the shown rebus.
  void ShowFirstLetterHint(bool shouldBeShown) { Show(firstLetter, shouldBeShown); }

 private:
  static void Show(HintButton& hint, bool available);
};

// Shows its price object whenever it is enabled.
class HintButtonScript : public engine::Component {
 public:
  engine::GameObject* priceObject = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace rebus
