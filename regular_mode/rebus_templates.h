#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"

namespace rebus {

// Registers the level-play templates: "Rebus_Stage" (grid cells "R_1".."R_9" with touch items "1".."9",
// the strip "St" in a horizontal scroll area, stickers "Passed" / "Passed_1" with "Skrepka" and "OK"),
// "R<s>_<k>" for every rebus of `contentDir`/rebuses.json (its picture and a "BG" sprite in its colour),
// the answer field "TextInput", the effects "OpenBox_cloud" and "Par_Sticker" and the first-start
// tutorial "Tutorial". Pictures are registered as sprite assets "R<s>_<k>". Returns the rebuses found.
int RegisterRebusTemplates(const std::string& contentDir);

// Where a solved rebus's sticker ("Passed_1") rests on its card and where its parts start dropping from,
// in the cell's units (the card is 3.4 wide): the paper clip over the card's top edge on the left, kept
// below the top bar, and the stamp «Разгадано» across the card's bottom-right corner, clear of the picture.
inline constexpr engine::Vec3 kClipStart{-1.2f, 2.6f, 0.f};
inline constexpr float kClipRestY = 1.45f;
inline constexpr engine::Vec3 kStampStart{0.8f, 3.f, -18.79f};
inline constexpr float kStampRestY = -1.42f;

// A "#RRGGBB" colour; white for anything else.
engine::Color ParseHexColor(const std::string& text);

// Destroys its object after a while (effects).
class RebusTemplatesLifetime : public engine::Component {
 public:
  explicit RebusTemplatesLifetime(float seconds_ = 1.f) : seconds(seconds_) {}
  float seconds;

 protected:
  void Start() override;

 private:
  engine::Task Run();
};

}  // namespace rebus
