#pragma once

#include <functional>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace rebus {

class TimeWeekly;
struct ModeContext;

// Where the weekly rebus goes in the regular-mode scene and what it asks of the map.
struct WeeklySite {
  engine::GameObject* column = nullptr;  // the stage column's content: the block "Stages_0" goes here
  engine::Vec3 blockAt;                  // the block's place in the column (its size is kWeeklyBlockSize)
  engine::GameObject* center = nullptr;  // "Center" (holding "ScrollableArea"): the weekly views go here
  std::function<void()> onPencilInfo;    // the block's "?" (the map's information about the pencils)
};

// The size of the weekly block in the stage column (world units).
inline constexpr engine::Vec2 kWeeklyBlockSize{6.2f, 2.3f};

// Builds the weekly rebus over the stage map and returns its component (its `links` are the caller's to
// point at the map and the level manager): the block "Stages_0" with "WeeklyWait" (tap: opens the block),
// "WeeklyActive" (tap: opens the rebus) with the countdown "TimeTxt", and "NoInternetTxt"; under "Center"
// the view "WeeklyRebusGame" ("Loading", "Border" with the picture and the masks "Maskss"/"Mask1".."Mask4",
// the pencil count and purchase button while locked, "TextInputWeek" with the answer field and
// "CheckAnswBtn", the download-failed window "NoServerWin"), the pencil window "BuyPenWin" ("Need1".."Need4",
// "PensilPrice") and its backdrop "BackForHint". The storage address, the package extension and the
// pencil price come from the context's settings.
TimeWeekly* BuildWeeklyRebus(const WeeklySite& site, const ModeContext& context);

}  // namespace rebus
