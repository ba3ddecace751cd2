#pragma once

// The daily and weekly screens' own pictures, drawn in memory once and registered in the engine's assets
// under the names the components use: the calendar's state icons (plain and chosen), the chosen day's
// frame and today's ring, and the weekly picture's masks.

#include <string>

namespace rebus::daily {

// The state icons of a calendar day, by state (the cell's spriteNames).
inline constexpr char kDoneIcon[] = "calendar_done";
inline constexpr char kTriedIcon[] = "calendar_tried";
inline constexpr char kMissedIcon[] = "calendar_missed";
inline constexpr char kIdleIcon[] = "calendar_idle";
// Today's ring around its cell.
inline constexpr char kTodayRing[] = "calendar_today";
// A weekly mask: a rounded tile that covers a quarter of the picture.
inline constexpr char kWeeklyMask[] = "weekly_mask";

// Registers every picture above and the three chosen-day pictures of the calendar (once per run).
void RegisterDailySprites();

}  // namespace rebus::daily
