#pragma once

namespace rebus::keys {

// Keys of the preferences store kept by the rewards.
inline constexpr char kFortuneCount[] = "FortuneCount";      // free wheel spins left; ≤ 0: none
inline constexpr char kLastTimeReward[] = "LastTimeReward";  // the 24-hour panel's last reward, local time

}  // namespace rebus::keys
