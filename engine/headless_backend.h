#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

class Engine;
class GameObject;

// Runs an engine without a window: a simulated clock stepped by a fixed delta and scripted input. Every
// scripted gesture steps the frames it needs, as a real touch would take.
class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine, double frameDelta = 1.0 / 60.0);

  // Runs n frames.
  void Frames(int n);
  // Runs enough frames for `seconds` of simulated time to pass (at least one for seconds > 0).
  void Advance(double seconds);
  // Touches down and up at a world point (two frames). Returns the object whose collider took the touch.
  GameObject* TapWorld(Vec2 world);
  GameObject* TapWorld(float x, float y) { return TapWorld(Vec2(x, y)); }
  // Taps the centre of an object's collider (its position when it has none); a collider covering it
  // takes the touch instead. Returns what was hit.
  GameObject* TapObject(GameObject* object);
  // Touches down at a point, moves by delta over `seconds` (one move a frame), and lifts. Returns what the
  // touch down hit.
  GameObject* Drag(Vec2 from, Vec2 delta, double seconds);
  GameObject* Drag(GameObject* object, Vec2 delta, double seconds);
  // Types UTF-8 text into the focused input (one frame).
  void Type(const std::string& text);
  // Presses a key (one frame): "enter", "back", "backspace", ...
  void Key(const std::string& name);

  double frameDelta() const { return frameDelta_; }
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  double frameDelta_;
};

}  // namespace engine
