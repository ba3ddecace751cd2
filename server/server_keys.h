#pragma once

namespace rebus::keys {

// Keys of the preferences store read or written by the server client.
inline constexpr char kUserCreated[] = "UserCreated";
inline constexpr char kUserDoneRebus[] = "userDoneRebus";
inline constexpr char kServerHour[] = "H";
inline constexpr char kServerMinute[] = "M";
inline constexpr char kServerSecond[] = "S";
inline constexpr char kWeeklyRebus[] = "WR";
inline constexpr char kNext[] = "Next";

}  // namespace rebus::keys
