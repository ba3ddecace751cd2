#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class BoxCollider;
class GameObject;
class ScrollRect;
class TextInput;

// Touches, typed text and keys. Backends queue events; the engine handles them at the start of each frame:
// a touch goes to the nearest enabled collider under it (smallest world z; ties: higher sorting order of the
// object's sprite or text, then the later object in tree order). Releasing over the same collider clicks
// its Button (or focuses its TextInput). Moving a touch by dragThreshold starts dragging the ScrollRect
// under it (the collider's nearest ScrollRect ancestor, else one whose viewport holds the point), which
// cancels the click. Key names: "enter" (also "return", "done"), "back" (also "escape"), "backspace",
// others as given, lower case.
class Input {
 public:
  // Queues a touch at a world point (the single-touch game needs no ids).
  void TouchDown(Vec2 world);
  void TouchMove(Vec2 world);
  void TouchUp(Vec2 world);
  // Queues a touch at a screen pixel (top left origin), converted with the main camera.
  void TouchDownScreen(Vec2 pixel);
  void TouchMoveScreen(Vec2 pixel);
  void TouchUpScreen(Vec2 pixel);
  // Queues typed UTF-8 text for the focused text input.
  void TypeText(std::string utf8);
  // Queues a key press.
  void PressKey(std::string name);

  // A touch is down.
  bool touchHeld() const { return held_; }
  // The key was pressed this frame.
  bool GetKeyDown(std::string_view name) const;
  // The device back key was pressed this frame.
  bool backPressed() const { return GetKeyDown("back"); }
  // Raised when the device back key is pressed.
  Event<> OnBackPressed;

  // Touches are handled (false blocks every touch of the scene).
  bool touchEnabled() const { return touchEnabled_; }
  void SetTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  // Distance a touch must move before it drags.
  float dragThreshold = 0.1f;

  // The object whose collider the last touch down hit (nullptr when none or destroyed).
  GameObject* lastHit() const;
  // The object the last completed tap clicked (nullptr when none).
  GameObject* lastClicked() const;
  // The collider a touch at a world point would hit.
  BoxCollider* HitTest(Vec2 world) const;

  // The focused text input (nullptr when none).
  TextInput* focused() const { return focused_.Get(); }
  // Engine use: TextInput::Focus/Blur keep this current.
  void SetFocused(TextInput* input);

  // Handles the queued events (the frame's input phase).
  void ProcessFrame();
  // Drops queued events and touch state (scene changes keep working input).
  void Reset();

 private:
  enum class Kind { Down, Move, Up, Text, Key };
  struct Pending {
    Kind kind;
    Vec2 point;
    bool screen = false;
    std::string text;
  };
  void HandleDown(Vec2 p);
  void HandleMove(Vec2 p);
  void HandleUp(Vec2 p);
  void HandleKey(const std::string& key);
  ScrollRect* ScrollAt(Vec2 p, BoxCollider* hit) const;

  std::vector<Pending> queue_;
  std::vector<std::string> keysDown_;
  bool held_ = false;
  bool dragging_ = false;
  bool touchEnabled_ = true;
  Vec2 position_;
  Vec2 start_;
  Weak<BoxCollider> pressed_;
  Weak<ScrollRect> scroll_;
  Weak<GameObject> lastHit_;
  Weak<GameObject> lastClicked_;
  Weak<TextInput> focused_;
};

}  // namespace engine
