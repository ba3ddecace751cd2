#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/object.h"

namespace engine {

class GameObject;

// How a looping tween repeats.
enum class LoopType { Restart, Yoyo };

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {

// The shared state of a tween or sequence. A tween made during a frame first advances on the next frame,
// so it ends exactly `delay + duration` after it was made on the simulated clock.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // delay + duration × loops (a very large value for infinite loops).
  double FullDuration() const;
  // Moves to a time position (0..FullDuration), firing start/update/complete callbacks.
  void Goto(double position);
  // Back to the start of the timeline without callbacks (values captured at the first start are kept).
  virtual void Rewind();
  // The tween's target object is set and gone.
  bool TargetGone() const { return hasTarget && !target.Get(); }
  // Runs a callback, logging (never passing on) an exception.
  static void Fire(const std::function<void()>& callback);

  double duration = 0;
  double delay = 0;
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  int loops = 1;  // -1: infinite
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  Weak<GameObject> target;
  bool hasTarget = false;

  double position = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // set when nested in a sequence
  std::uint64_t createdFrame = 0;

 protected:
  // Captures start values (first start only).
  virtual void Startup() {}
  // Applies the tween at a local time 0..duration of one loop.
  virtual void ApplyAt(double localTime) = 0;
  // The eased fraction 0..1 of a local time.
  float Eased(double localTime) const;

 private:
  bool startedUp_ = false;
};

}  // namespace detail

// A handle to a running tween (cheap to copy). Settings chain: DoMove(...).SetEase(...).OnComplete(...).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // The curve (and the overshoot of the Back curves).
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // Waits this long before starting.
  Tween& SetDelay(float seconds);
  // Repeats (count -1: forever).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Advances on real time instead of game time.
  Tween& SetUnscaled(bool unscaled = true);
  // Ties the tween to an object: it is killed when the object is destroyed.
  Tween& SetTarget(GameObject* target);
  // Called when the delay has passed and the tween starts.
  Tween& OnStart(std::function<void()> callback);
  // Called after every advance.
  Tween& OnUpdate(std::function<void()> callback);
  // Called when the tween reaches its end.
  Tween& OnComplete(std::function<void()> callback);
  // Called when the tween is killed or removed after completing.
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween; with complete it first jumps to the end (values and OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end (values and OnComplete), then is removed.
  void Complete() { Kill(true); }
  // Freezes and resumes the tween.
  void Pause();
  void Play();
  // Back to the start, playing again.
  void Restart();
  // Moves to a time position (delay included) at once.
  void Goto(float position);

  // Not killed (and not removed after completing).
  bool IsActive() const;
  // Active and not paused nor complete.
  bool IsPlaying() const;
  // Reached its end.
  bool IsComplete() const;
  // Time position including the delay.
  float Elapsed() const;
  // delay + duration × loops.
  float Duration() const;
  // Holds a tween.
  bool valid() const { return static_cast<bool>(core_); }
  // The shared state.
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks. Steps are laid out by time, so leftover time of a frame passes on
// to the next step and a step ends exactly at its start + duration.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  // Adds a tween after everything so far.
  Sequence& Append(Tween tween);
  // Adds a tween at the start time of the last appended or inserted one.
  Sequence& Join(Tween tween);
  // Adds a tween at a time.
  Sequence& Insert(float atTime, Tween tween);
  // Adds a pause after everything so far.
  Sequence& AppendInterval(float seconds);
  // Adds a pause before everything (shifts what is there).
  Sequence& PrependInterval(float seconds);
  // Adds a callback after everything so far.
  Sequence& AppendCallback(std::function<void()> callback);
  // Adds a callback at a time.
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

// A new empty sequence, playing from the next frame.
Sequence NewSequence();
// Kills every tween whose target is `target` (with complete: jumps them to their end first). Returns how
// many.
int KillTweens(GameObject* target, bool complete = false);

// The running tweens; advanced once a frame by the engine.
class TweenManager {
 public:
  // Registers a new tween (made this frame: it first advances next frame).
  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Advances every playing tween.
  void Update(double deltaTime, double unscaledDeltaTime, std::uint64_t frame);
  // See KillTweens.
  int KillTarget(GameObject* target, bool complete);
  // Number of live top-level tweens.
  size_t Count() const;
  // Removes everything without callbacks.
  void Clear();

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
