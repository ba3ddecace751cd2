#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {

// The completion flag of a Signal, read by the scheduler.
struct SignalStateBase {
  bool done = false;
  virtual ~SignalStateBase() = default;
};

enum class WaitKind { Ready, NextFrame, GameTime, RealTime, Until, EndOfFrame, Signal };

// What the running task waits for before the scheduler resumes it.
struct Wait {
  WaitKind kind = WaitKind::Ready;
  std::uint64_t frame = 0;
  double until = 0;
  std::function<bool()> predicate;
  std::shared_ptr<SignalStateBase> signal;
};

// Sets what the task being resumed now waits for (called from awaitables).
void SetCurrentWait(Wait wait);
// Makes `child` the innermost frame of the task being resumed; the scheduler runs it next.
void PushCurrentChild(std::coroutine_handle<> child);

}  // namespace detail

// A resumable task (C++20 coroutine returning Task). It starts suspended; Component::StartTask runs it,
// `co_await otherTask` runs another task to its end inside this one. Frames are resumed only by the
// scheduler, so chains of awaits never recurse on the stack. Write tasks as member or free functions
// (coroutine lambdas with captures dangle).
class Task {
 public:
  struct promise_type {
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // Holds a coroutine frame.
  bool valid() const { return static_cast<bool>(handle_); }
  // Ran to its end.
  bool done() const { return !handle_ || handle_.done(); }
  // Gives up ownership of the frame.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a task runs it inside the awaiting one; an exception it ended with is rethrown here.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(std::coroutine_handle<>) { detail::PushCurrentChild(handle_); }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started task; stop it with Component::StopTask or Scheduler::Stop.
struct TaskHandle {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game (scaled) time have passed; zero or less waits one frame.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of real (unscaled) time have passed.
struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes as soon as the predicate holds (checked now, then once a frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes as soon as the predicate stops holding (checked now, then once a frame).
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (after tweens and fixed steps, before destroys and scene loads).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
