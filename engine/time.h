#pragma once

#include <cstdint>

namespace engine {

// The clock state the engine advances every frame.
struct TimeState {
  double time = 0;               // game time, scaled
  double unscaledTime = 0;       // real time since start
  double deltaTime = 0;          // game time of this frame
  double unscaledDeltaTime = 0;  // real time of this frame
  double fixedDeltaTime = 0.02;  // the fixed step
  double fixedAccumulator = 0;   // game time not yet consumed by fixed steps
  double timeScale = 1;
  std::uint64_t frameCount = 0;
};

// Read access to the running engine's clock (and the time scale).
class Time {
 public:
  // Game time since start, seconds (scaled).
  static double time();
  // Real time since start, seconds.
  static double unscaledTime();
  // This frame's game time step.
  static float deltaTime();
  // This frame's real time step.
  static float unscaledDeltaTime();
  // The fixed step (0.02 s).
  static float fixedDeltaTime();
  // Frames run so far (the frame being run counts).
  static std::uint64_t frameCount();
  // Multiplier of game time; 0 freezes game time.
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace engine
