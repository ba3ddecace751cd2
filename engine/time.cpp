/*
 * Reads the running engine's clock, narrowing steps and the scale to float while the growing time
 * totals stay double and so keep their precision.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

double Time::time() {
  return Engine::Get().time().time;
}
double Time::unscaledTime() {
  return Engine::Get().time().unscaledTime;
}
float Time::deltaTime() {
  return static_cast<float>(Engine::Get().time().deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Engine::Get().time().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(Engine::Get().time().fixedDeltaTime);
}
std::uint64_t Time::frameCount() {
  return Engine::Get().time().frameCount;
}
float Time::timeScale() {
  return static_cast<float>(Engine::Get().time().timeScale);
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so game time can be stopped but not reversed.
  Engine::Get().time().timeScale = std::max(0.f, scale);
}

}  // namespace engine
