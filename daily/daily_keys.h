#pragma once

namespace rebus::keys {

// Keys of the preferences store owned by the daily and weekly rebus.
inline constexpr char kPencils[] = "Pensil";  // weekly pencils held, 0 to 4
inline constexpr char kDayOfUnlock[] = "DP";  // "H" when the weekly answer field was last unlocked
inline constexpr char kDailyCoinsPaidOn[] = "dailyCoinsPaidOn";        // date whose daily solve was paid
inline constexpr char kDailyPendingReports[] = "dailyPendingReports";  // solves not yet delivered (JSON)

}  // namespace rebus::keys
